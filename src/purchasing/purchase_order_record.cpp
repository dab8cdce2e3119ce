#include "purchasing/purchase_order_record.h"

#include <algorithm>
#include <cmath>

#include "common/every_company.h"
#include "common/dates.h"
#include "common/keys.h"
#include "company/numeros.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "platform/report/formula_literal.h"
#include "registers/register_values.h"
#include "security/audit.h"

namespace purchasing {
namespace {

// The head inserted last, of every company: order numbers run across them.
const QString kUltimo = QStringLiteral("SELECT [emissao], [CODIGO DO PEDIDO] FROM [COMPRAS DE MATERIAIS PEDIDO] WHERE TRUE%1 "
                                       "ORDER BY id DESC LIMIT 1")
                            .arg(common::semfiltro(common::TodasEmpresas::NumeroDoPedidoDeCompra).sql);

// The column names of the head by position (0 to 35), then the named ones
// the save writes.
const char* const kCondicoes[6] = {"CONDICOES 1", "CONDICOES 2", "CONDICOES 3",
                                   "CONDICOES 4", "CONDICOES 5", "CONDICOES 6"};
const char* const kVencimentos[6] = {"VENCIMENTO 1", "VENCIMENTO 2", "VENCIMENTO 3",
                                     "VENCIMENTO 4", "VENCIMENTO 5", "VENCIMENTO 6"};
const char* const kValores[6] = {"VALOR  PRIMEIRA", "VALOR SEGUNDA", "VALOR TERCEIRA",
                                 "VALOR  QUARTA",   "VALOR QUINTA",  "VALOR SEXTA"};

std::optional<QDate> dataou(const QVariant& v) {
  if (db::isNull(v)) return std::nullopt;
  const QDate d = db::toDate(v);
  return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

QVariant datanula(const std::optional<QDate>& d) { return d ? QVariant(*d) : QVariant(QMetaType(QMetaType::QDate)); }

// The leading number of a text plus one, as a whole number.
qint64 seguinte(const QString& texto) { return qint64(std::floor(company::numeroinicial(texto))) + 1; }

bool existepedido(const db::Connection& bnc1, const QString& codigo) {
  return bnc1.query(QStringLiteral("SELECT [CODIGO DO PEDIDO] FROM [COMPRAS DE MATERIAIS PEDIDO] WHERE [CODIGO DO PEDIDO] = ?"),
                    {codigo})
             .count() > 0;
}

}  // namespace

// --- The head -----------------------------------------------------------------------

std::optional<PedidoCompra> lepedido(const db::Connection& bnc1, const QString& codigo, const db::SqlCondition& filtro) {
  db::RecordSet rs = bnc1.query(QStringLiteral("SELECT * FROM [COMPRAS DE MATERIAIS PEDIDO] WHERE [CODIGO DO PEDIDO] = ?") +
                                    filtro.sql + QStringLiteral(" ORDER BY [CODIGO DO PEDIDO]"),
                                db::Params{codigo} + filtro.params);
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  auto t = [&](int c) { return db::toText(rs.value(c)); };
  auto m = [&](int c) { return db::toMoney(rs.value(c)); };
  PedidoCompra p;
  p.codigo = t(0);
  p.fornecedor = t(1);
  p.nota = t(2);
  p.serie = t(3);
  p.emissao = db::toDateTime(rs.value(4));
  for (int i = 0; i < 3; ++i) {
    p.condicoes[size_t(i)] = t(5 + i);
    p.vencimentos[size_t(i)] = dataou(rs.value(8 + 2 * i));
    p.valores[size_t(i)] = m(9 + 2 * i);
  }
  p.baseicms = m(14);
  p.valoricms = m(15);
  p.baseiss = m(16);
  p.valoriss = m(17);
  p.totalprodutos = m(18);
  p.totalservicos = m(19);
  p.totalipi = m(20);
  p.totalpedido = m(21);
  p.frete = m(22);
  p.seguro = m(23);
  p.transportadora = t(24);
  p.validade = t(25);
  p.garantia = t(26);
  p.prazoentrega = t(27);
  p.emitidopor = t(28);
  p.recebidopor = t(29);
  p.recebimento = dataou(rs.value(30));
  for (int i = 0; i < 4; ++i) p.referencias[size_t(i)] = t(31 + i);
  p.baseprazo = t(35);
  p.icmssubst = db::toMoney(rs.value(QStringLiteral("icms subst")));
  for (int i = 3; i < 6; ++i) {
    p.condicoes[size_t(i)] = db::toText(rs.value(QString::fromUtf8(kCondicoes[i])));
    p.vencimentos[size_t(i)] = dataou(rs.value(QString::fromUtf8(kVencimentos[i])));
    p.valores[size_t(i)] = db::toMoney(rs.value(QString::fromUtf8(kValores[i])));
  }
  p.cnpj = db::toText(rs.value(QStringLiteral("cnpj")));
  p.lido = db::loadedRow(rs);
  return p;
}

// --- Numbering ----------------------------------------------------------------------

UltimoPedido ultimopedido(const db::Connection& bnc1) {
  db::RecordSet rs = bnc1.query(kUltimo);
  UltimoPedido u;
  if (rs.count() == 0) return u;
  rs.moveFirst();
  u.existe = true;
  const QVariant c = rs.value(1);
  if (!db::isNull(c)) u.codigo = db::toText(c);
  return u;
}

QString codigonovo(const UltimoPedido& ultimo) {
  if (!ultimo.existe) return QStringLiteral("1");
  if (!ultimo.codigo) return QString();
  const QString& c = *ultimo.codigo;
  if (!c.isEmpty() && c[0] >= u'1' && c[0] <= u'9') return QString::number(seguinte(c));
  if (c.isEmpty()) return QStringLiteral("0001");
  return c.left(1) + QStringLiteral("%1").arg(seguinte(c.mid(1)), 4, 10, QLatin1Char('0'));
}

QString codigodasalva(const UltimoPedido& ultimo) {
  if (!ultimo.existe) return QStringLiteral("1");
  const QString c = ultimo.codigo.value_or(QString()).trimmed();
  const ushort primeiro = c.isEmpty() ? 0 : c[0].toLower().unicode();
  if (primeiro >= 65 && primeiro <= 122) return c.left(1) + QString::number(seguinte(c.mid(1)));
  return QString::number(seguinte(c));
}

// --- Saving the head ----------------------------------------------------------------

std::optional<QDate> vencimentodacaixa(const QString& texto) {
  // A time of day alone reads as a moment of 30/12/1899: no due date.
  if (!texto.contains(u'/') && !texto.contains(u'-')) return std::nullopt;
  const std::optional<QDateTime> d = common::readDayMonthYear(texto);
  if (!d || !d->date().isValid()) return std::nullopt;
  return d->date();
}

ResultadoPedido gravapedido(const db::Connection& bnc1, const PedidoCompra& p, const GravacaoPedido& g,
                            const QDateTime& agora) {
  ResultadoPedido r;
  if (p.fornecedor.isEmpty()) {
    r.resultado = ResultadoPedido::FaltaFornecedor;
    return r;
  }
  if (!g.podegravar) {
    r.resultado = ResultadoPedido::SemDireito;
    return r;
  }
  if (p.fornecedor.trimmed().isEmpty()) {
    r.resultado = ResultadoPedido::SemFornecedor;
    return r;
  }

  db::Transaction tr(bnc1.database());
  // Stations take codes in turn; the lock is held until the head is stored.
  db::lockUntilCommit(bnc1.database(), QStringLiteral("mestre.compras de materiais pedido.codigo do pedido"));
  QString codigo = p.codigo;
  if (codigo.isEmpty() || (g.codigoproposto && existepedido(bnc1, codigo))) {
    UltimoPedido u = ultimopedido(bnc1);
    codigo = codigodasalva(u);
    // A code typed by hand may already hold the next one: go on from it.
    for (int i = 0; i < 1000 && existepedido(bnc1, codigo); ++i) codigo = codigodasalva({true, codigo});
  }

  const std::optional<PedidoCompra> guardado = lepedido(bnc1, codigo, g.filtro);
  if (guardado && guardado->recebido()) {
    r.resultado = ResultadoPedido::Recebido;
    return r;
  }
  if (guardado && !g.podealterar) {
    r.resultado = ResultadoPedido::SemAlterar;
    return r;
  }

  QStringList colunas = {QStringLiteral("FORNECEDOR"), QStringLiteral("NOTA"), QStringLiteral("SERIE")};
  db::Params valores = {p.fornecedor, p.nota, p.serie};
  for (int i = 0; i < 6; ++i) {
    colunas << QString::fromUtf8(kCondicoes[i]) << QString::fromUtf8(kVencimentos[i]) << QString::fromUtf8(kValores[i]);
    valores << p.condicoes[size_t(i)] << datanula(p.vencimentos[size_t(i)]) << p.valores[size_t(i)].toDouble();
  }
  const std::pair<const char*, db::Money> montantes[] = {
      {"BASE C ICMS", p.baseicms},          {"VALOR ICMS", p.valoricms},       {"icms subst", p.icmssubst},
      {"VALOR ISS", p.valoriss},            {"VALOR TOTAL PRODUTOS", p.totalprodutos},
      {"VALOR TOTAL SERVICOS", db::Money()}, {"VALOR TOTAL DO IPI", p.totalipi}, {"VALOR TOTAL DO PEDIDO", p.totalpedido},
      {"FRETE", p.frete},                   {"SEGURO", p.seguro}};
  for (const auto& [coluna, valor] : montantes) {
    colunas << QString::fromUtf8(coluna);
    valores << valor.toDouble();
  }
  const std::pair<const char*, QString> textos[] = {
      {"TRANSPORTADORA", p.transportadora}, {"VALIDADE", p.validade},        {"GARANTIA", p.garantia},
      {"PRAZO DE ENTREGA", p.prazoentrega}, {"EMITIDO POR", p.emitidopor},   {"RECEBIDO POR", p.recebidopor},
      {"REFERENCIA 1", p.referencias[0]},   {"REFERENCIA 2", p.referencias[1]}, {"REFERENCIA 3", p.referencias[2]},
      {"REFERENCIA 4", p.referencias[3]},   {"BASE PRAZO", p.baseprazo}};
  for (const auto& [coluna, valor] : textos) {
    colunas << QString::fromUtf8(coluna);
    valores << valor;
  }
  colunas << QStringLiteral("DATA DO RECEBIMENTO");
  valores << datanula(p.recebimento);

  // The head the form loaded takes only what its user changed since, and
  // only while nobody changed that meanwhile; one deleted meanwhile comes
  // back only when asked (loaded as none).
  const db::SqlCondition ahead{QStringLiteral("[CODIGO DO PEDIDO] = ?"), {codigo}};
  const bool carregado = g.lido && codigo == p.codigo;
  std::optional<db::RowClaim> claim;
  if (carregado && !guardado && g.lido->stored) {
    r.resultado = ResultadoPedido::Conflito;
    r.conflito.state = db::RowClaim::State::Deleted;
    return r;
  }
  if (carregado && guardado) {
    db::ColumnValues tela;
    for (qsizetype i = 0; i < colunas.size(); ++i) tela.push_back({colunas[i], valores[i]});
    claim = db::claimRow(bnc1, QStringLiteral("COMPRAS DE MATERIAIS PEDIDO"), ahead, *g.lido, tela);
    if (!claim->free()) {
      r.resultado = ResultadoPedido::Conflito;
      r.conflito = *claim;
      return r;
    }
    colunas.clear();
    valores.clear();
    for (const db::ColumnValue& v : claim->writes) {
      colunas << v.name;
      valores << v.value;
    }
  }

  if (guardado) {
    QStringList sets;
    for (const QString& c : colunas) sets << QStringLiteral("[%1] = ?").arg(c);
    if (!sets.isEmpty())
      bnc1.execute(QStringLiteral("UPDATE [COMPRAS DE MATERIAIS PEDIDO] SET %1 WHERE [CODIGO DO PEDIDO] = ?")
                       .arg(sets.join(QStringLiteral(", "))),
                   valores + db::Params{codigo});
  } else {
    colunas << QStringLiteral("CODIGO DO PEDIDO") << QStringLiteral("EMISSAO");
    valores << codigo << agora;
    if (g.numeroempresas > 1) {
      colunas << QStringLiteral("cnpj");
      valores << g.cnpjempresa;
    }
    QStringList nomes, marcas;
    for (const QString& c : colunas) {
      nomes << QStringLiteral("[%1]").arg(c);
      marcas << QStringLiteral("?");
    }
    bnc1.execute(QStringLiteral("INSERT INTO [COMPRAS DE MATERIAIS PEDIDO] (%1) VALUES (%2)")
                     .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                 valores);
    r.criado = true;
  }
  const db::LoadedRow gravada = db::loadedRow(bnc1, QStringLiteral("COMPRAS DE MATERIAIS PEDIDO"), ahead);
  r.linha = claim ? claim->saved(gravada) : gravada;
  tr.commit();
  r.codigo = codigo;
  return r;
}

// --- Field entry ------------------------------------------------------------------

LinhaDoProduto linhadoproduto(const registers::Produto& p, db::Money unitario, db::Money total) {
  LinhaDoProduto l;
  l.descricao = p.produto.isEmpty() ? QStringLiteral("Produto Sem Descrição") : p.produto;
  l.st = p.codigofiscal;
  l.un = p.unidade.isEmpty() ? QStringLiteral("UN") : p.unidade;
  // The minimum once the stock fell to it; an empty stock proposes nothing.
  l.quantidade = !p.semestoque && p.minima > 0 && p.quantidade <= p.minima ? p.minima : 0;
  l.ipi = p.ipi.value_or(0);
  if (unitario == db::Money()) {
    const db::Money financeiro = p.financeiro.value_or(db::Money());
    l.unitario = financeiro > db::Money() ? financeiro : db::Money();
  }
  if (total == db::Money()) {
    const db::Money reposicao = p.reposicao.value_or(db::Money());
    if (reposicao > db::Money())
      l.unitario = reposicao;
    else
      l.totalzero = true;
  }
  return l;
}

std::array<Vencimento, 6> vencimentosdopedido(const std::optional<QDateTime>& emissao, const std::array<QString, 6>& dias) {
  std::array<Vencimento, 6> v{};
  for (int i = 0; i < 6; ++i) {
    const int n = int(company::numeroinicial(dias[size_t(i)]));
    Vencimento& d = v[size_t(i)];
    if (i == 0 ? n < 0 : n <= 0)
      d.acao = Vencimento::Limpa;
    else if (emissao)
      d = {Vencimento::Data, emissao->addDays(n)};
  }
  return v;
}

// --- Item rows ----------------------------------------------------------------------

ResultadoItem gravaitem(const db::Connection& bnc1, const QString& pedido, const ItemPedido& item,
                        const QString& cnpjempresa) {
  db::Transaction tr(bnc1.database());
  // The order's line of the product under its key's turn: of two stations
  // writing it at once, the later one rewrites the line the first one added.
  db::takeKeyTurn(bnc1, QStringLiteral("COMPRAS MATERIAIS ITENS"), {pedido, item.codigo});
  const std::optional<PedidoCompra> cabeca = lepedido(bnc1, pedido);
  if (!cabeca) return ResultadoItem::SemPedido;
  if (cabeca->recebido()) return ResultadoItem::Recebido;
  const db::Params valores = {item.descricao,           item.st,   item.un,  item.quantidade,          item.unitario.toDouble(),
                              item.total.toDouble(),    item.icms, item.ipi, item.valoripi.toDouble(), cnpjempresa,
                              item.icmssubst.toDouble()};
  const qint64 feitos = bnc1.execute(
      QStringLiteral("UPDATE [COMPRAS MATERIAIS ITENS] SET [DESCRIÇÃO] = ?, ST = ?, UN = ?, QUANTIDADE = ?, "
                     "[VALOR UNITARIO] = ?, TOTAL = ?, ICMS = ?, IPI = ?, [VALOR DO IPI] = ?, cnpj = ?, [icms subst] = ? "
                     "WHERE [CODIGO PEDIDO] = ? AND CODIGO = ?"),
      valores + db::Params{pedido, item.codigo});
  if (feitos == 0)
    bnc1.execute(QStringLiteral("INSERT INTO [COMPRAS MATERIAIS ITENS] ([CODIGO PEDIDO], CODIGO, [DESCRIÇÃO], ST, UN, "
                                "QUANTIDADE, [VALOR UNITARIO], TOTAL, ICMS, IPI, [VALOR DO IPI], cnpj, [icms subst]) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 db::Params{pedido, item.codigo} + valores);
  tr.commit();
  return ResultadoItem::Gravado;
}

void listaitens(db::DataControl& dat, const QString& pedido) {
  dat.setConnectionKey(common::chave::BNC1);
  dat.setRecordSource(QStringLiteral("SELECT * FROM [COMPRAS MATERIAIS ITENS] WHERE [CODIGO PEDIDO] = ? ORDER BY CODIGO"),
                      {pedido});
  dat.refresh();
}

void excluiitem(const db::Connection& bnc1, const QString& pedido, const QString& produto) {
  bnc1.execute(QStringLiteral("DELETE FROM [COMPRAS MATERIAIS ITENS] WHERE [CODIGO PEDIDO] = ? AND CODIGO = ?"),
               {pedido, produto});
}

// --- Totals and instalments ---------------------------------------------------------

TotaisPedido totaisdopedido(const db::Connection& bnc1, const QString& pedido) {
  db::RecordSet rs = bnc1.query(
      QStringLiteral("SELECT * FROM [COMPRAS MATERIAIS ITENS] WHERE [CODIGO PEDIDO] = ? ORDER BY CODIGO"), {pedido});
  TotaisPedido t;
  t.itens = rs.count() > 0;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    const db::Money base = totaldalinha(db::toDouble(rs.value(5)), db::toMoney(rs.value(6)));
    t.baseicms += base;
    t.valoricms += base.percent(db::toDouble(rs.value(8)), 4);
    t.totalipi += ipidalinha(base, db::toDouble(rs.value(9)));
    const QVariant subst = rs.value(QStringLiteral("icms subst"));
    if (!db::isNull(subst)) t.icmssubst += db::toMoney(subst);
  }
  t.totalprodutos = t.baseicms;
  t.totalpedido = t.totalprodutos + t.totalservicos + t.totalipi + t.icmssubst;
  return t;
}

int numerodeparcelas(const std::array<bool, 5>& preenchidos) {
  // The filled boxes must run without a gap from the first.
  int n = 0;
  while (n < 5 && preenchidos[size_t(n)]) ++n;
  for (int i = n; i < 5; ++i)
    if (preenchidos[size_t(i)]) return 0;
  return n + 1;
}

std::array<db::Money, 6> parcelasdopedido(db::Money v, int n) {
  std::array<db::Money, 6> p{};
  if (v <= db::Money() || n < 1 || n > 6) return p;
  if (n == 1) {
    p[0] = v.rounded(2);
    return p;
  }
  const qint64 inteiro = v.raw() / (db::Money::Scale * n);  // Int(v ÷ n), v above 0
  p[0] = db::Money::fromUnits(inteiro + 1);
  const std::vector<db::Money> resto = db::apportion(v - p[0], std::vector<db::Money>(size_t(n - 1), db::Money::fromUnits(1)));
  std::copy(resto.begin(), resto.end(), p.begin() + 1);
  return p;
}

// --- Printing and deleting ----------------------------------------------------------

void copiafornecedor(const db::Connection& bnc1, const QString& fornecedor) {
  const QString colunas = QStringLiteral(
      "CODIGO, FORNECEDOR, [NOME FANTASIA], ENDERECO, RESPONSAVEL, BAIRRO, ESTADO, CIDADE, CEP, TELEFONE, FAX, CGC, "
      "[INSC ESTAT], OBS, email");
  db::Transaction tr(bnc1.database());
  bnc1.execute(QStringLiteral("DELETE FROM mestre.[CADASTRO DE FORNECEDOR]"));
  bnc1.execute(QStringLiteral("INSERT INTO mestre.[CADASTRO DE FORNECEDOR] (%1) SELECT %1 FROM mestre1.[CADASTRO DE FORNECEDOR] "
                              "WHERE CODIGO = ?")
                   .arg(colunas),
               {fornecedor});
  tr.commit();
}

QString formuladopedido(const QString& codigo) {
  return QStringLiteral("{COMPRAS DE MATERIAIS PEDIDO.CODIGO DO PEDIDO} = ") + report::textLiteral(codigo);
}

void excluipedido(const db::Connection& bnc1, const QString& codigo, const QString& usuario, const QString& legenda) {
  db::Transaction tr(bnc1.database());
  security::gravaevento(usuario, QStringLiteral("Excluiu : ") + codigo + QStringLiteral(", "), legenda,
                        QStringLiteral("false"));
  bnc1.execute(QStringLiteral("DELETE FROM [COMPRAS DE MATERIAIS PEDIDO] WHERE [CODIGO DO PEDIDO] = ?"), {codigo});
  bnc1.execute(QStringLiteral("DELETE FROM [COMPRAS MATERIAIS ITENS] WHERE [CODIGO PEDIDO] = ?"), {codigo});
  tr.commit();
}

}  // namespace purchasing

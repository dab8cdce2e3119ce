#include "workshop/part_record.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/named_undo.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/register_values.h"
#include "registers/stock_moves_record.h"

namespace workshop {
namespace {

using registers::gravaminimos;
using registers::gravamovimento;
using registers::gravamovimentos;
using registers::lelote;
using registers::Minimo;
using registers::Movimento;
using registers::mudalote;

const QString kColunas = QStringLiteral(
    "[__chave], [CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO, [CODIGO PECA], [NOME DA PEÇA], [VALOR DA PEÇA], LOTE, "
    "[DATA DA TROCA], GARANTIA, MOTIVO, CLIENTE, QUANTIDADE, TRANSFERIDO, BAIXADO, [VALOR DE CUSTO], [PAGA COMISSAO], "
    "[NUMERO DA NOTA], PATRIMONIO, [C CUSTO], IPI, mangueiras");

Peca dalinha(const db::Rows& r, int i) {
  const int n = int(r.columns->list.size());
  auto v = [&](int c) { return r.values[size_t(i * n + c)]; };
  Peca p;
  p.chave = db::toInteger(v(0));
  p.ordem = db::toText(v(1));
  p.servico = db::toText(v(2));
  p.cilindro = db::toText(v(3));
  p.produto = db::toText(v(4));
  p.nome = db::toText(v(5));
  p.valor = db::toMoney(v(6));
  p.lote = db::toText(v(7));
  p.data = db::toDate(v(8));
  p.garantia = db::toText(v(9));
  p.motivo = db::toText(v(10));
  p.cliente = db::toText(v(11));
  p.quantidade = db::toDouble(v(12));
  p.transferido = db::toFlag(v(13));
  if (!db::isNull(v(14))) p.baixado = db::toFlag(v(14));
  p.custo = db::toMoney(v(15));
  p.pagacomissao = db::toFlag(v(16));
  p.nota = db::toText(v(17));
  p.patrimonio = db::toText(v(18));
  p.ccusto = db::toText(v(19));
  p.mangueiras = db::toFlag(v(21));
  return p;
}

// The parts `where` picks, in the order they were stored; `travar` holds
// them until the transaction ends (the products' locks taken first).
std::vector<Peca> lepecas(const db::Connection& bnc4, const QString& where, const db::Params& params, bool travar = false) {
  const db::Rows r = bnc4.database().select(bnc4.catalog(),
                                            QStringLiteral("SELECT %1 FROM PECAS WHERE %2 ORDER BY [__chave]%3")
                                                .arg(kColunas, where, travar ? QStringLiteral(" FOR UPDATE") : QString()),
                                            params);
  std::vector<Peca> l;
  for (int i = 0; i < r.rowCount; ++i) l.push_back(dalinha(r, i));
  return l;
}

// A product as the stock moves work on it: its figures (an empty one as 0,
// but an empty minimum kept apart: no minimum) and its prices (an empty one
// as 0).
struct Produto {
  double quantidade = 0, maxima = 0, acumulo = 0;
  std::optional<double> minima;
  db::Money custo, reposicao, unitario;
};

Produto produtode(const registers::ProdutoEmEstoque& e) {
  Produto p;
  p.quantidade = e.produto.quantidade;
  p.maxima = e.produto.maxima;
  p.minima = e.minima;
  p.acumulo = e.produto.acumulo;
  p.custo = e.produto.custo.value_or(db::Money());
  p.reposicao = e.produto.reposicao.value_or(db::Money());
  p.unitario = e.produto.unitario.value_or(db::Money());
  return p;
}

std::optional<Produto> produtoemestoque(const db::Connection& bnc, const QString& codigo) {
  const std::optional<registers::ProdutoEmEstoque> e = registers::leprodutoemestoque(bnc, codigo);
  if (!e) return std::nullopt;
  return produtode(*e);
}

// The columns the stock moves read of many products at once.
const QString kColunasProduto = QStringLiteral(
    "[CODIGO DO PRODUTO], QUANTIDADE, [QUANTIDADE MAXIMA], [QUANTIDADE MINIMA], [QUANTIDADE DE ACUMULO], VALORCUSTO, "
    "[VALOR REPOSICAO], [VALOR UNITARIO]");

// The product's stock in batches that hold some.
double estoqueemlotes(const db::Connection& bnc, const QString& produto) {
  return db::toDouble(bnc.scalar(QStringLiteral("SELECT COALESCE(SUM(QUANTIDADE), 0) FROM [LOTES DE MATERIAIS] "
                                                "WHERE [CODIGO DO PRODUTO] = ? AND QUANTIDADE > 0"),
                                 {produto}));
}

void gravaminimo(const db::Connection& bnc, const QString& produto, const Produto& p, double estoque) {
  gravaminimos(bnc, {{produto, p.maxima, p.minima.value_or(0), estoque}});
}

QString textoerro(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The part's write-off that has not all come back yet, with what is left of it.
std::optional<registers::BaixaFeita> baixadapeca(const db::Connection& bnc, qint64 chave) {
  const std::vector<registers::BaixaFeita> l = registers::baixasemaberto(bnc, registers::baixadepeca(), QString::number(chave));
  if (l.empty()) return std::nullopt;
  return l.front();
}

// A quantity compared with what a write-off has left out: a difference
// below this is the rounding of the floating-point figures.
constexpr double Folga = 1e-9;

enum class Volta { Feita, SemProduto, SemBaixa };

// The stock-in of a return: movement, product, batch, the movement naming
// the part's write-off. Nothing is written when the product has no row,
// or when no write-off of the part holds the quantity out (one an earlier
// version stored that no movement names).
Volta devolveaoestoque(const db::Connection& bnc, const Peca& p, double r, int& passo) {
  passo = 190;
  registers::travaestoque(bnc, p.produto);
  const std::optional<Produto> prod = produtoemestoque(bnc, p.produto);
  if (!prod) return Volta::SemProduto;
  const std::optional<registers::BaixaFeita> baixa = baixadapeca(bnc, p.chave);
  if (!baixa || baixa->resta() < r - Folga) return Volta::SemBaixa;
  passo = 230;
  const double s = estoqueemlotes(bnc, p.produto);
  passo = 300;
  Movimento m;
  m.produto = p.produto;
  m.nota = p.ordem;
  m.recebimento = p.data;
  m.destino = p.cliente;
  QString nome = registers::nomedocliente(bnc, p.cliente).value_or(QString());
  if (nome.isEmpty()) nome = QStringLiteral("Não Cadastrado");
  m.nome = nome.left(48) + QStringLiteral(" Devolução");
  m.tipo = QStringLiteral("E");
  m.quantidade = r;
  m.custo = p.custo;
  m.lote = p.lote;
  m.ccusto = p.ccusto;
  m.estoque = s + r;
  m.acumulo = prod->unitario.toDouble();
  m.devolve = baixa->id;
  gravamovimento(bnc, m);
  passo = 310;
  registers::gravaestoque(bnc, p.produto, s + r, prod->acumulo - r);
  passo = 340;
  if (const auto lote = lelote(bnc, p.produto, p.lote)) mudalote(bnc, lote->chave, r);
  return Volta::Feita;
}

// The write-off that names the part.
registers::BaixaDe dapeca(qint64 chave) { return {registers::baixadepeca(), QString::number(chave), 1}; }

}  // namespace

std::optional<double> quantidadedigitada(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty() || t == u'.' || t.startsWith(u',')) return 0.0;
  bool ok = false;
  const double v = QString(t).replace(u',', u'.').toDouble(&ok);
  if (!ok || t.count(u',') + t.count(u'.') > 1) return std::nullopt;
  return v;
}

namespace {
std::pair<QString, db::Params> condicao(const QString& ordem, std::optional<bool> mangueiras, std::optional<bool> baixados) {
  QString where = QStringLiteral("[CODIGO RETIRADA] = ?");
  db::Params params{ordem};
  if (mangueiras) {
    where += QStringLiteral(" AND COALESCE(mangueiras, FALSE) = ?");
    params << *mangueiras;
  }
  if (baixados) {
    where += QStringLiteral(" AND BAIXADO = ?");
    params << *baixados;
  }
  return {where, params};
}
}  // namespace

std::vector<Peca> pecasdaordem(const db::Connection& bnc4, const QString& ordem, std::optional<bool> mangueiras,
                               bool soPendentes) {
  const auto [where, params] = condicao(ordem, mangueiras, soPendentes ? std::optional<bool>(false) : std::nullopt);
  return lepecas(bnc4, where, params);
}

db::RecordSet gradepecas(const db::Connection& bnc4, const QString& ordem, std::optional<bool> mangueiras,
                         std::optional<bool> baixados) {
  const auto [where, params] = condicao(ordem, mangueiras, baixados);
  return bnc4.query(QStringLiteral("SELECT [__chave] AS chave, * FROM PECAS WHERE %1 ORDER BY [__chave]").arg(where), params);
}

std::vector<Peca> pecasparanota(const db::Connection& bnc4, const QString& ordem) {
  return lepecas(bnc4, QStringLiteral("[CODIGO RETIRADA] BETWEEN ? AND ? AND TRANSFERIDO = FALSE AND BAIXADO = TRUE"),
                 {ordem, ordem + u'Z'});
}

bool ordenscompecas(const db::Connection& bnc4, const QStringList& ordens) {
  if (ordens.isEmpty()) return false;
  db::Params params;
  for (const QString& o : ordens) params << o;
  const QString marcas = QStringList(ordens.size(), QStringLiteral("?")).join(u',');
  return db::toInteger(bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM PECAS WHERE [CODIGO RETIRADA] IN (%1)").arg(marcas),
                                   params)) > 0;
}

std::optional<Peca> pecadoproduto(const db::Connection& bnc4, const QString& ordem, const QString& produto) {
  const auto l = lepecas(bnc4, QStringLiteral("[CODIGO RETIRADA] = ? AND [CODIGO PECA] = ?"), {ordem, produto});
  if (l.empty()) return std::nullopt;
  return l.front();
}

bool excluipendente(const db::Connection& bnc4, qint64 chave) {
  return bnc4.execute(QStringLiteral("DELETE FROM PECAS WHERE [__chave] = ? AND BAIXADO = FALSE"), {chave}) > 0;
}

std::optional<Peca> lepeca(const db::Connection& bnc4, qint64 chave) {
  const auto l = lepecas(bnc4, QStringLiteral("[__chave] = ?"), {chave});
  if (l.empty()) return std::nullopt;
  return l.front();
}

bool baixapecalote(const db::Connection& bnc, BaixaLote& b, bool& alerta) {
  alerta = false;
  registers::travaestoque(bnc, b.produto);
  const std::optional<Produto> p = produtoemestoque(bnc, b.produto);
  if (!p) return false;
  const auto lote = lelote(bnc, b.produto, b.lote);
  if (!lote) return false;
  const double s = estoqueemlotes(bnc, b.produto), q = b.quantidade;
  mudalote(bnc, lote->chave, -q);
  if (p->minima && *p->minima > 0 && *p->minima >= s - q) {
    alerta = true;
    gravaminimo(bnc, b.produto, *p, p->quantidade - q);
  }
  registers::gravaestoque(bnc, b.produto, s - q, p->acumulo + q);
  if (b.capacidade.trimmed().isEmpty()) b.capacidade = QStringLiteral("0");
  Movimento m;
  m.produto = b.produto;
  m.nota = b.ordem;
  m.recebimento = db::dateFromText(b.data);
  m.destino = b.cliente;
  m.nome = b.nomecliente;
  m.tipo = QStringLiteral("S");
  m.quantidade = q;
  m.custo = b.custo;
  m.lote = b.lote;
  m.ccusto = b.ccusto;
  m.estoque = s - q;
  m.acumulo = p->acumulo + q;
  m.equipamento = b.servico;
  m.tipoitem = b.tipo;
  m.capacidade = quantidadedigitada(b.capacidade).value_or(0);
  if (b.peca) m.baixa = dapeca(b.peca);
  gravamovimento(bnc, m);
  if (p->minima && s <= *p->minima) gravaminimo(bnc, b.produto, *p, s - q);
  return true;
}

namespace {
std::optional<Peca> igualde(const db::Connection& bnc4, const Peca& p, bool travar) {
  QString where = QStringLiteral("[CODIGO RETIRADA] = ? AND COALESCE(mangueiras, FALSE) = ? AND [CODIGO PECA] = ? AND LOTE = ?");
  db::Params params{p.ordem, p.mangueiras, p.produto, p.lote};
  if (!p.cilindro.isEmpty()) {
    where += QStringLiteral(" AND CILINDRO = ?");
    params << p.cilindro;
  }
  const auto l = lepecas(bnc4, where, params, travar);
  if (l.empty()) return std::nullopt;
  return l.front();
}

// A stored part's row, held until the transaction ends: read again under
// its product's lock, taken first as every stock move of parts takes it, so
// that what it holds is what no other station is moving meanwhile.
std::optional<Peca> pecatravada(const db::Connection& bnc, const db::Connection& bnc4, qint64 chave) {
  const std::optional<Peca> lida = lepeca(bnc4, chave);
  if (!lida) return std::nullopt;
  registers::travaestoque(bnc, lida->produto);
  const auto l = lepecas(bnc4, QStringLiteral("[__chave] = ?"), {chave}, true);
  if (l.empty()) return std::nullopt;
  return l.front();
}

// Deletes a part's row held by this transaction; a row that is no longer
// there fails the whole step.
void apaga(const db::Connection& bnc4, qint64 chave) {
  if (bnc4.execute(QStringLiteral("DELETE FROM PECAS WHERE [__chave] = ?"), {chave}) != 1)
    throw db::DbError(db::err::CommandError, QStringLiteral("peça excluída por outra estação"));
}
}  // namespace

std::optional<Peca> entradaigual(const db::Connection& bnc4, const Peca& p) { return igualde(bnc4, p, false); }

GravacaoPeca gravapeca(const db::Connection& bnc, const db::Connection& bnc4, const db::Connection& bnc5, EntradaPeca& e) {
  GravacaoPeca g;
  int passo = 270;
  Peca& p = e.peca;
  try {
    db::Transaction tr(bnc4.database());
    // The product's turn first, then the equal entry held: a pending entry
    // another station deletes or writes off meanwhile is met as it stands.
    registers::travaestoque(bnc, p.produto);
    const std::optional<Peca> igual = igualde(bnc4, p, true);
    // An entry already written off is never filled again (a deferred save
    // would turn it pending with its stock taken): it gets a row beside it.
    qint64 chave = 0;
    if (!igual)
      g.acao = GravacaoPeca::Nova;
    else if (igual->baixado.value_or(true))
      g.acao = GravacaoPeca::Adicionou;
    else {
      chave = igual->chave;
      g.acao = e.imediata ? GravacaoPeca::Alterou : GravacaoPeca::Substituiu;
    }
    passo = 970;
    p.baixado = e.imediata;
    const QVariant valor = QVariant::fromValue(p.valor), custo = QVariant::fromValue(p.custo);
    const db::Params valores{p.ordem, p.servico,      p.cilindro,   p.produto, p.nome.left(60), valor, p.lote,
                             p.data,  p.garantia,     p.motivo,     p.cliente, p.quantidade,    true,  e.imediata,
                             custo,   p.pagacomissao, p.patrimonio, p.ccusto,  p.mangueiras};
    if (chave == 0) {
      chave = db::toInteger(bnc4.scalar(
          QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO, [CODIGO PECA], [NOME DA PEÇA], "
                         "[VALOR DA PEÇA], LOTE, [DATA DA TROCA], GARANTIA, MOTIVO, CLIENTE, QUANTIDADE, TRANSFERIDO, "
                         "BAIXADO, [VALOR DE CUSTO], [PAGA COMISSAO], PATRIMONIO, [C CUSTO], mangueiras) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING [__chave]"),
          valores));
    } else {
      bnc4.execute(  // the equal entry held above
          QStringLiteral("UPDATE PECAS SET [CODIGO RETIRADA] = ?, [CODIGO EXTINTOR] = ?, CILINDRO = ?, [CODIGO PECA] = ?, "
                         "[NOME DA PEÇA] = ?, [VALOR DA PEÇA] = ?, LOTE = ?, [DATA DA TROCA] = ?, GARANTIA = ?, MOTIVO = ?, "
                         "CLIENTE = ?, QUANTIDADE = ?, TRANSFERIDO = ?, BAIXADO = ?, [VALOR DE CUSTO] = ?, "
                         "[PAGA COMISSAO] = ?, PATRIMONIO = ?, [C CUSTO] = ?, mangueiras = ? WHERE [__chave] = ?"),
          valores + db::Params{chave});
    }
    // The write-off names the part's row, stored above: a refusal undoes
    // the row with it.
    if (e.imediata) {
      passo = 610;
      e.baixa.peca = chave;
      if (!baixapecalote(bnc, e.baixa, g.alerta)) {
        g.acao = registers::leproduto(bnc, e.baixa.produto) ? GravacaoPeca::SemLote : GravacaoPeca::SemProduto;
        return g;
      }
    }
    passo = 1180;
    if (p.produto.left(2).toUpper() == QLatin1String("MP")) {
      const db::Connection& item = p.mangueiras ? bnc5 : bnc4;
      const QString sel = p.mangueiras ? QStringLiteral(
                                             "SELECT [__chave], [lote mp] FROM [TESTE DE MANGUEIRA] WHERE IDENTIFICACAO = ? "
                                             "AND OSNUMERO = ? AND [NUMERO DO CLIENTE] = ? ORDER BY [__chave] LIMIT 1")
                                       : QStringLiteral(
                                             "SELECT INDICE, [lote mp] FROM [NOVA HIDRO] WHERE [NUMERO NO CLIENTE] = ? "
                                             "AND [ORDEM RETIRADA] = ? AND [NUMERO DO CLIENTE] = ? ORDER BY INDICE LIMIT 1");
      const db::Rows r = item.database().select(item.catalog(), sel, {p.cilindro, p.ordem, p.cliente});
      if (r.rowCount) {
        const QString tabela = p.mangueiras ? QStringLiteral("[TESTE DE MANGUEIRA]") : QStringLiteral("[NOVA HIDRO]");
        const QString chaveitem = p.mangueiras ? QStringLiteral("[__chave]") : QStringLiteral("INDICE");
        const QString atual = db::toText(r.values[1]).trimmed();
        QString coluna;
        if (atual.isEmpty())
          coluna = QStringLiteral("[lote mp]");
        else if (atual.compare(p.lote, Qt::CaseInsensitive) != 0)
          coluna = QStringLiteral("[lote mp1]");
        if (!coluna.isEmpty())
          item.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(tabela, coluna, chaveitem), {p.lote, r.values[0]});
      }
    }
    tr.commit();
  } catch (const std::exception& err) {
    g.acao = GravacaoPeca::Falhou;
    g.alerta = false;
    g.passo = passo;
    g.erro = textoerro(err);
  }
  return g;
}

namespace {

// What the write-off of pending parts writes besides the batches, products
// and parts: the stock-out rows and the minimum-stock events.
struct Plano {
  std::vector<Movimento> movimentos;
  std::vector<Minimo> minimos;
};

enum class Baixa { Feita, Pendente, SemSaldo };

// One pending part written off its batch's quantity and its product's stored
// stock, both lowered in place; its stock-out row and minimum-stock events
// go into the plan. A part without a batch or a product row stays pending; a
// batch holding less than the part stops the run.
Baixa baixapendente(const Peca& p, double* lote, Produto* prod, const QString& nomecliente, Plano& plano) {
  if (!lote) return Baixa::Pendente;
  const double q = p.quantidade;
  if (*lote < q) return Baixa::SemSaldo;
  if (!prod) return Baixa::Pendente;
  const double k = prod->quantidade, a = prod->acumulo;
  if (prod->minima && *prod->minima >= k - q) plano.minimos.push_back({p.produto, prod->maxima, *prod->minima, k - q});
  *lote -= q;
  prod->quantidade = k - q;
  prod->acumulo = a + q;
  Movimento m;
  m.produto = p.produto;
  m.nota = p.ordem;
  m.recebimento = p.data;
  m.destino = p.ordem.left(5);
  m.nome = nomecliente;
  m.tipo = QStringLiteral("S");
  m.quantidade = q;
  m.custo = prod->custo;
  m.lote = p.lote;
  m.ccusto = p.ccusto;
  m.estoque = k - q;
  m.acumulo = a + q;
  m.compra = prod->reposicao;
  m.baixa = dapeca(p.chave);
  plano.movimentos.push_back(m);
  if (prod->minima && k - q <= *prod->minima) plano.minimos.push_back({p.produto, prod->maxima, *prod->minima, k - q});
  return Baixa::Feita;
}

QString chavelote(const QString& produto, const QString& lote) { return produto.toCaseFolded() + u'\x1f' + lote.toCaseFolded(); }

// The rows whose column is one of the values, a few statements for many values.
template <class F>
void porvalores(const QStringList& valores, F&& consulta) {
  constexpr qsizetype PorConsulta = 400;
  for (qsizetype i = 0; i < valores.size(); i += PorConsulta) {
    const QStringList bloco = valores.mid(i, PorConsulta);
    db::Params params;
    for (const QString& v : bloco) params << v;
    consulta(QStringList(bloco.size(), QStringLiteral("?")).join(QStringLiteral(", ")), params);
  }
}

// The whole run planned from the batches and products read at once, then
// written a statement per batch and product touched and a few for the rest.
// Throws when any write fails, or when a part was no longer pending.
BaixaGeral baixaemconjunto(const db::Connection& bnc, const db::Connection& bnc4, const std::vector<Peca>& pendentes,
                           const QStringList& produtos, const QString& nomecliente) {
  struct Lote {
    qint64 chave = 0;
    double lido = 0, quantidade = 0;
  };
  QHash<QString, Lote> lotes;                         // the oldest entry of each batch number of a product
  QHash<QString, std::pair<QString, Produto>> prods;  // by code: the stored code and the product
  porvalores(produtos, [&](const QString& marcas, const db::Params& params) {
    const db::Rows r = bnc.database().select(bnc.catalog(),
                                             QStringLiteral("SELECT [__chave], [CODIGO DO PRODUTO], LOTE, QUANTIDADE FROM "
                                                            "[LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] IN (%1) "
                                                            "ORDER BY [DATA LANCAMENTO], [__chave]")
                                                 .arg(marcas),
                                             params);
    for (int i = 0; i < r.rowCount; ++i) {
      const QVariant* v = &r.values[size_t(i * 4)];
      if (db::isNull(v[2])) continue;
      const QString chave = chavelote(db::toText(v[1]), db::toText(v[2]));
      if (!lotes.contains(chave)) lotes.insert(chave, {db::toInteger(v[0]), db::toDouble(v[3]), db::toDouble(v[3])});
    }
    db::RecordSet rs = bnc.query(
        QStringLiteral("SELECT %1 FROM MATERIAIS WHERE [CODIGO DO PRODUTO] IN (%2)").arg(kColunasProduto, marcas), params);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      const QString codigo = rs["CODIGO DO PRODUTO"].text();
      prods.insert(codigo.toCaseFolded(), {codigo, produtode(registers::leprodutoemestoque(rs))});
    }
  });

  BaixaGeral b;
  Plano plano;
  QStringList marcadas;
  QSet<QString> tocados;
  for (const Peca& p : pendentes) {
    const auto l = p.lote.isEmpty() ? lotes.end() : lotes.find(chavelote(p.produto, p.lote));
    const auto pr = prods.find(p.produto.toCaseFolded());
    const Baixa r = baixapendente(p, l == lotes.end() ? nullptr : &l->quantidade, pr == prods.end() ? nullptr : &pr->second,
                                  nomecliente, plano);
    if (r == Baixa::SemSaldo) {
      b.semsaldo = p.produto;
      break;
    }
    if (r == Baixa::Pendente) continue;
    marcadas << QString::number(p.chave);
    tocados.insert(pr.key());
    ++b.baixadas;
  }
  for (const Lote& l : std::as_const(lotes))
    if (l.quantidade != l.lido) mudalote(bnc, l.chave, l.quantidade - l.lido);
  for (const QString& codigo : std::as_const(tocados)) {
    const auto& [nome, prod] = prods[codigo];
    registers::gravaestoque(bnc, nome, prod.quantidade, prod.acumulo);
  }
  gravamovimentos(bnc, plano.movimentos);
  gravaminimos(bnc, plano.minimos);
  qint64 marcados = 0;
  porvalores(marcadas, [&](const QString& marcas, const db::Params& params) {
    marcados += bnc4.execute(
        QStringLiteral("UPDATE PECAS SET BAIXADO = TRUE WHERE [__chave] IN (%1) AND BAIXADO = FALSE").arg(marcas), params);
  });
  if (marcados != marcadas.size())
    throw db::DbError(db::err::CommandError, QStringLiteral("peças baixadas por outra estação durante a baixa"));
  return b;
}

// The run part by part, each in a savepoint of its own: a failing part is
// rolled back and ends the run, the parts before it stay written off.
BaixaGeral baixaporparte(const db::Connection& bnc, const db::Connection& bnc4, const std::vector<Peca>& pendentes,
                         const QString& nomecliente) {
  BaixaGeral b;
  for (const Peca& p : pendentes) {
    try {
      db::Transaction tr(bnc4.database());
      // Marked first: a part another station wrote off meanwhile is passed
      // over, and a part left pending gets its mark back with its savepoint.
      if (bnc4.execute(QStringLiteral("UPDATE PECAS SET BAIXADO = TRUE WHERE [__chave] = ? AND BAIXADO = FALSE"), {p.chave}) == 0)
        continue;
      const auto lote = lelote(bnc, p.produto, p.lote);
      double saldo = lote ? lote->quantidade : 0;
      std::optional<Produto> prod;
      if (lote && saldo >= p.quantidade) prod = produtoemestoque(bnc, p.produto);
      Plano plano;
      const Baixa r = baixapendente(p, lote ? &saldo : nullptr, prod ? &*prod : nullptr, nomecliente, plano);
      if (r == Baixa::SemSaldo) {
        b.semsaldo = p.produto;
        break;
      }
      if (r == Baixa::Pendente) continue;
      mudalote(bnc, lote->chave, -p.quantidade);
      registers::gravaestoque(bnc, p.produto, prod->quantidade, prod->acumulo);
      gravamovimentos(bnc, plano.movimentos);
      gravaminimos(bnc, plano.minimos);
      tr.commit();
      ++b.baixadas;
    } catch (const std::exception& err) {
      b.erro = textoerro(err);
      b.falhou = p.produto;
      break;
    }
  }
  return b;
}

}  // namespace

BaixaGeral baixatudo(const db::Connection& bnc, const db::Connection& bnc4, const QString& ordem, const QString& nomecliente) {
  db::Transaction run(bnc4.database());
  // Every product's lock first, in the one order of every road that moves
  // several products (the database's order of their codes), held until the
  // run commits: two stations never wait on each other crosswise. The
  // pending parts are then read again and held: the run writes off each
  // as it stands, and leaves pending a part of a product not locked (one
  // added meanwhile).
  QStringList travas;
  QSet<QString> travados;
  for (const Peca& p : pecasdaordem(bnc4, ordem, std::nullopt, true)) {
    travas << p.produto;
    travados.insert(p.produto.trimmed().toUpper());
  }
  if (!travas.isEmpty()) registers::travaestoque(bnc, travas);
  const auto [where, params] = condicao(ordem, std::nullopt, false);
  std::vector<Peca> pendentes;
  QMap<QString, QString> produtos;  // the codes as the parts give them, one of each
  for (const Peca& p : lepecas(bnc4, where, params, true))
    if (travados.contains(p.produto.trimmed().toUpper())) {
      pendentes.push_back(p);
      produtos.insert(p.produto.toCaseFolded(), p.produto);
    }
  BaixaGeral b;
  try {
    db::Transaction todas(bnc4.database());
    b = baixaemconjunto(bnc, bnc4, pendentes, produtos.values(), nomecliente);
    todas.commit();
  } catch (const std::exception&) {
    // Undone whole; part by part finds the failing part and keeps the ones before.
    b = baixaporparte(bnc, bnc4, pendentes, nomecliente);
  }
  run.commit();
  return b;
}

Devolucao devolvepeca(const db::Connection& bnc, const db::Connection& bnc4, qint64 chave, double quantidade) {
  Devolucao d;
  int passo = 30;
  try {
    db::Transaction tr(bnc4.database());
    // The part as it stands once its product's turn comes: given back by
    // another station meanwhile, it is gone or holds only what is left.
    const std::optional<Peca> p = pecatravada(bnc, bnc4, chave);
    if (!p) return d;
    passo = 70;
    if (p->baixado == false) {
      apaga(bnc4, chave);
      tr.commit();
      d.resultado = Devolucao::Excluida;
      return d;
    }
    passo = 140;
    if (p->quantidade < quantidade) {
      d.resultado = Devolucao::Excesso;
      return d;
    }
    if (const Volta v = devolveaoestoque(bnc, *p, quantidade, passo); v != Volta::Feita) {
      d.resultado = v == Volta::SemProduto ? Devolucao::SemProduto : Devolucao::SemMovimento;
      return d;
    }
    passo = 410;
    {
      // A written-off part, held above, shrinks or goes by what came back.
      db::NamedUndo desfaz(bnc4.database(), QStringLiteral("devolução da peça"));
      if (p->quantidade - quantidade == 0)
        apaga(bnc4, chave);
      else
        bnc4.execute(QStringLiteral("UPDATE PECAS SET QUANTIDADE = ? WHERE [__chave] = ?"), {p->quantidade - quantidade, chave});
    }
    tr.commit();
    d.resultado = Devolucao::Devolvida;
  } catch (const std::exception& err) {
    d.resultado = Devolucao::Falhou;
    d.passo = passo;
    d.erro = textoerro(err);
  }
  return d;
}

std::optional<Peca> devolvepecasdaunidade(const db::Connection& bnc, const db::Connection& bnc4, const QString& ordem,
                                          const QString& servico, const QString& cilindro) {
  const QString where =
      QStringLiteral("[CODIGO RETIRADA] = ? AND [CODIGO EXTINTOR] = ? AND CILINDRO = ? AND COALESCE(mangueiras, FALSE) = FALSE");
  const db::Params params{ordem, servico, cilindro};
  // The products' locks first, in the one order the bulk write-off takes
  // them in too: the two never wait on each other crosswise. The parts are
  // then read again and held, so that a part another station gave back or
  // wrote off meanwhile is taken as it stands.
  QStringList codigos;
  QSet<QString> travas;
  for (const Peca& p : lepecas(bnc4, where, params)) {
    codigos << p.produto;
    travas.insert(p.produto.trimmed().toUpper());
  }
  if (!codigos.isEmpty()) registers::travaestoque(bnc, codigos);
  const std::vector<Peca> pecas = lepecas(bnc4, where, params, true);
  // A written-off part whose write-off no movement holds out keeps every
  // part where it is: nothing goes back, nothing is removed.
  for (const Peca& p : pecas) {
    if (!travas.contains(p.produto.trimmed().toUpper())) registers::travaestoque(bnc, p.produto);
    if (p.baixado == false || p.quantidade <= 0 || !registers::leprodutoemestoque(bnc, p.produto)) continue;
    const std::optional<registers::BaixaFeita> b = baixadapeca(bnc, p.chave);
    if (!b || b->resta() < p.quantidade - Folga) return p;
  }
  for (const Peca& p : pecas) {
    if (p.baixado == false) {
      apaga(bnc4, p.chave);
      continue;
    }
    int passo = 0;
    if (p.quantidade > 0 && devolveaoestoque(bnc, p, p.quantidade, passo) == Volta::Feita) {
      // Held above, and given back whole just now.
      db::NamedUndo desfaz(bnc4.database(), QStringLiteral("devolução das peças da unidade"));
      apaga(bnc4, p.chave);
    }
  }
  return std::nullopt;
}

std::optional<Peca> pecasemmovimento(const db::Connection& bnc, const db::Connection& bnc4, const QString& ordem,
                                     const QString& servico, const QString& cilindro) {
  for (const Peca& p : lepecas(bnc4,
                               QStringLiteral("[CODIGO RETIRADA] = ? AND [CODIGO EXTINTOR] = ? AND CILINDRO = ? AND "
                                              "COALESCE(mangueiras, FALSE) = FALSE AND BAIXADO = TRUE AND QUANTIDADE > 0"),
                               {ordem, servico, cilindro})) {
    if (!registers::leprodutoemestoque(bnc, p.produto)) continue;
    const std::optional<registers::BaixaFeita> b = baixadapeca(bnc, p.chave);
    if (!b || b->resta() < p.quantidade - Folga) return p;
  }
  return std::nullopt;
}

QString textosemmovimento(const Peca& p) {
  return QStringLiteral(
             "A peça %1 (lote %2) do cilindro %3 saiu do estoque sem um movimento que a devolva: nada foi devolvido "
             "nem excluído.")
      .arg(p.produto, p.lote, p.cilindro);
}

void moveapecas(const db::Connection& bnc4, const QString& ordem, const QString& servico, const QString& cilindro,
                const QString& novoservico, const QString& novocilindro) {
  bnc4.execute(QStringLiteral("UPDATE PECAS SET [CODIGO EXTINTOR] = ?, CILINDRO = ? WHERE [CODIGO RETIRADA] = ? AND "
                              "[CODIGO EXTINTOR] = ? AND CILINDRO = ? AND COALESCE(mangueiras, FALSE) = FALSE"),
               {novoservico, novocilindro, ordem, servico, cilindro});
}

void ligabaixasdepecas(db::Database& d) {
  const QString m1 = QStringLiteral("mestre1"), m3 = QStringLiteral("mestre3");
  if (!db::tableExists(d, m1, QStringLiteral("MOVIMENTO ESTOQUE")) || !db::tableExists(d, m3, QStringLiteral("PECAS"))) return;
  const auto chave = [](const QVariant& ordem, const QVariant& produto, const QVariant& lote) {
    return db::toText(ordem).toCaseFolded() + QChar(0) + db::toText(produto).toCaseFolded() + QChar(0) +
           db::toText(lote).toCaseFolded();
  };
  struct Grupo {
    std::vector<std::pair<qint64, double>> pecas;  // written off: key and quantity, in the order stored
    std::vector<registers::MovimentoAntigo> movimentos;
  };
  QHash<QString, Grupo> grupos;
  QStringList ordens;
  QSet<QString> vistas;
  const db::Rows p =
      d.select(m3, QStringLiteral("SELECT [__chave], [CODIGO RETIRADA], [CODIGO PECA], LOTE, QUANTIDADE FROM PECAS "
                                  "WHERE BAIXADO = TRUE ORDER BY [__chave]"));
  for (int i = 0; i < p.rowCount; ++i) {
    const QVariant* v = &p.values[size_t(i) * 5];
    grupos[chave(v[1], v[2], v[3])].pecas.push_back({db::toInteger(v[0]), db::toDouble(v[4])});
    if (!vistas.contains(db::toText(v[1]).toCaseFolded())) {
      vistas.insert(db::toText(v[1]).toCaseFolded());
      ordens << db::toText(v[1]);
    }
  }
  // The orders' movements of no note that name no thing yet, in the order written.
  porvalores(ordens, [&](const QString& marcas, const db::Params& params) {
    const db::Rows m = d.select(m1,
                                QStringLiteral("SELECT id, [NUMERO DA NOTA], [CODIGO DO PRODUTO], LOTE, [TIPO MOVIMENTO], "
                                               "QUANTIDADE FROM [MOVIMENTO ESTOQUE] WHERE [NUMERO DA NOTA] IN (%1) AND "
                                               "COALESCE([tipo nota], 0) = 0 AND [baixa de] IS NULL AND devolve IS NULL "
                                               "ORDER BY id")
                                    .arg(marcas),
                                params);
    for (int i = 0; i < m.rowCount; ++i) {
      const QVariant* v = &m.values[size_t(i) * 6];
      const auto g = grupos.find(chave(v[1], v[2], v[3]));
      if (g == grupos.end()) continue;
      g->movimentos.push_back({db::toInteger(v[0]), db::toText(v[3]),
                               db::toText(v[4]).compare(QLatin1String("S"), Qt::CaseInsensitive) == 0, db::toDouble(v[5])});
    }
  });
  const auto igual = [](double a, double b) { return std::abs(a - b) <= Folga; };
  for (const Grupo& g : std::as_const(grupos)) {
    // A write-off returned whole by a later give-back of its quantity is a
    // part given back and gone: neither is any stored part's.
    std::vector<registers::MovimentoAntigo> resto = g.movimentos;
    for (size_t k = 0; k < resto.size(); ++k) {
      if (resto[k].saida) continue;
      const auto s = std::find_if(resto.begin(), resto.begin() + qsizetype(k), [&](const registers::MovimentoAntigo& m) {
        return m.saida && igual(m.quantidade, resto[k].quantidade);
      });
      if (s == resto.begin() + qsizetype(k)) continue;
      resto.erase(resto.begin() + qsizetype(k));
      resto.erase(s);
      k = size_t(-1);
    }
    std::vector<registers::MovimentoAntigo> saidas, voltas;
    for (const registers::MovimentoAntigo& m : resto) (m.saida ? saidas : voltas).push_back(m);
    const auto daparte = [&d](qint64 peca, std::vector<registers::MovimentoAntigo> l) {
      registers::identificabaixas(d, registers::baixadepeca(), QString::number(peca), l);
    };
    if (voltas.empty() && saidas.size() == g.pecas.size()) {
      // Each part its write-off, in the order both were written, when every
      // pair took what the part holds.
      bool iguais = true;
      for (size_t k = 0; k < saidas.size(); ++k) iguais = iguais && igual(saidas[k].quantidade, g.pecas[k].second);
      if (!iguais) continue;
      for (size_t k = 0; k < saidas.size(); ++k) daparte(g.pecas[k].first, {saidas[k]});
    } else if (saidas.size() == 1 && g.pecas.size() == 1) {
      // One part given back in part: its write-off less what came back is what it holds.
      double voltou = 0;
      for (const registers::MovimentoAntigo& m : voltas) voltou += m.quantidade;
      if (igual(saidas[0].quantidade - voltou, g.pecas[0].second)) daparte(g.pecas[0].first, resto);
    }
  }
}

std::optional<OrdemPeca> leordem(const db::Connection& bnc4, const QString& numero) {
  const db::RecordSet rs =
      bnc4.query(QStringLiteral("SELECT [DATA FINALIZACAO] FROM ORDEM WHERE [NUMERO RETIRADA] = ? LIMIT 1"), {numero});
  if (rs.count() == 0) return std::nullopt;
  return OrdemPeca{!rs["DATA FINALIZACAO"].isNull()};
}

db::RecordSet itensdaordem(const db::Connection& bnc4, const db::Connection& bnc5, bool mangueiras, const QString& ordem,
                           const std::optional<QString>& item) {
  db::Params params{ordem};
  if (item) params << *item;
  if (mangueiras)
    return bnc5.query(QStringLiteral("SELECT * FROM [TESTE DE MANGUEIRA] WHERE OSNUMERO = ?%1 ORDER BY [__chave]")
                          .arg(item ? QStringLiteral(" AND IDENTIFICACAO = ?") : QString()),
                      params);
  return bnc4.query(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ?%1 ORDER BY INDICE")
                        .arg(item ? QStringLiteral(" AND [NUMERO NO CLIENTE] = ?") : QString()),
                    params);
}

db::RecordSet ordensabertasdocliente(const db::Connection& bnc4, const QString& cliente) {
  return bnc4.query(QStringLiteral("SELECT [NUMERO RETIRADA], [DATA ENTRADA], [NOME DO CLIENTE] FROM ORDEM "
                                   "WHERE [CODIGO CLIENTE] = ? AND [DATA FINALIZACAO] IS NULL ORDER BY [NUMERO RETIRADA]"),
                    {cliente});
}

db::RecordSet ordensnaoentregues(const db::Connection& bnc4, bool porcliente) {
  return bnc4.query(
      QStringLiteral("SELECT [NUMERO RETIRADA], [DATA ENTRADA], [NOME DO CLIENTE] FROM ORDEM "
                     "WHERE [DATA ENTREGA] IS NULL ORDER BY %1")
          .arg(porcliente ? QStringLiteral("[NOME DO CLIENTE], [NUMERO RETIRADA]") : QStringLiteral("[NUMERO RETIRADA]")));
}

std::optional<ProdutoPeca> leprodutopeca(const db::Connection& bnc, const QString& codigo) {
  const std::optional<registers::ProdutoEmEstoque> e = registers::leprodutoemestoque(bnc, codigo);
  if (!e) return std::nullopt;
  const registers::Produto& produto = e->produto;
  ProdutoPeca p;
  p.descricao = produto.produto;
  p.valor = produto.unitario.value_or(db::Money());
  p.custo = produto.custo ? *produto.custo : produto.reposicao.value_or(db::Money());
  p.comissao = produto.pagacomissao;
  p.estoque = e->quantidade;
  return p;
}

QStringList motivos(const db::Connection& bnc) {
  QStringList l;
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT DESCRICAO FROM MOTIVOS ORDER BY DESCRICAO"));
  for (int i = 0; i < rs.count(); ++i)
    if (const QString d = rs.valueAt(i, 0).toString(); !d.isEmpty()) l << d;
  return l;
}

}  // namespace workshop

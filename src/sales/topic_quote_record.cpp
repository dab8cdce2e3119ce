#include "sales/topic_quote_record.h"

#include <QLocale>
#include <algorithm>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/free_naming.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/client_counter.h"
#include "registers/client_record.h"
#include "registers/register_values.h"
#include "sales/item_price_record.h"
#include "sales/quote_boxes.h"
#include "sales/quote_record.h"

namespace sales {
namespace {

const QString kCabecalho = QStringLiteral("orcamentos topicos");
const QString kRegistro = QStringLiteral("ORCAMENTOS ENVIADOS TOPICOS");
db::SqlCondition linhadocabecalho(const QString& codigo) { return {QStringLiteral("ORCAMENTO = ?"), {codigo}}; }
db::SqlCondition linhadoregistro(const QString& codigo) { return {QStringLiteral("CODIGO = ? AND TIPO = 2"), {codigo}}; }

std::optional<double> numeroou(const db::Value& v) {
  if (v.isNull()) return std::nullopt;
  return v.toDouble();
}

QVariant variante(const std::optional<QString>& v) { return v ? QVariant(*v) : QVariant(); }

// The client's latest topic quote after one of year `ano` number `numero`.
void ultimotopico(const db::Connection& bnc, const QString& cliente, const QString& ano, const QString& numero) {
  const std::optional<registers::UltimosOrcamentos> c = registers::leultimosorcamentos(bnc, cliente);
  if (!c) return;
  const UltimoOrcamento u = ultimodepois(variante(c->anotopico), variante(c->topico), ano, numero);
  bnc.execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET ULTIMOanotopico = ?, topico = ? WHERE [CODIGO DO CLIENTE] = ?"),
              {u.ano, u.numero, cliente});
}

// The header row of the totals' quote, created when missing; whether it
// was there.
bool criacabecalho(const db::Connection& bnc7, const TotaisTopico& t, const QDateTime& agora) {
  const QString codigo = t.codigo();
  // The header's turn: a station creating it meanwhile is waited for.
  db::takeKeyTurn(bnc7, kCabecalho, linhadocabecalho(codigo).params);
  if (db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM [orcamentos topicos] WHERE ORCAMENTO = ?"), {codigo})) > 0)
    return true;
  bnc7.execute(QStringLiteral("INSERT INTO [orcamentos topicos] ([NUMERO DO CLIENTE], ORCAMENTO, [DATADE EMISSAO], "
                              "RECARGAS, MANGUEIRAS, DIVERSOS) VALUES (?, ?, ?, 0, 0, 0)"),
               {t.cliente, codigo, agora});
  return false;
}

// What the save may write of a row: every column handed for a row not
// loaded; else those its user changed, while nobody changed them meanwhile.
// A column whose box still shows what it showed at the load is not handed.
db::RowClaim reivindica(const db::Connection& bnc7, const QString& tabela, const db::SqlCondition& linha,
                        const std::optional<db::LoadedRow>& lido, const db::ColumnValues& colunas,
                        const db::ColumnValues& mostrado) {
  if (!lido) {
    db::RowClaim livre;
    livre.writes = colunas;
    return livre;
  }
  db::ColumnValues mudadas;
  for (const db::ColumnValue& c : colunas) {
    const auto antes = std::find_if(mostrado.begin(), mostrado.end(),
                                    [&c](const db::ColumnValue& m) { return m.name.compare(c.name, Qt::CaseInsensitive) == 0; });
    if (antes == mostrado.end() || antes->value != c.value) mudadas.push_back(c);
  }
  return db::claimRow(bnc7, tabela, linha, *lido, mudadas);
}

// "[A] = ?, [B] = ?, " of the columns, their values appended to `valores`.
QString atribuicoes(const db::ColumnValues& colunas, db::Params& valores) {
  QString t;
  for (const db::ColumnValue& c : colunas) {
    t += u'[' + c.name + QStringLiteral("] = ?, ");
    valores << c.value;
  }
  return t;
}

// The header row's totals and the columns of the form's boxes given; a
// missing header takes nothing.
void atualizatotais(const db::Connection& bnc7, const TotaisTopico& t, const db::ColumnValues& colunas) {
  db::Params valores;
  const QString sets = atribuicoes(colunas, valores);
  valores << t.media << QVariant::fromValue(t.valordesconto) << QVariant::fromValue(t.total) << QVariant::fromValue(t.custo)
          << t.codigo();
  bnc7.execute(QStringLiteral("UPDATE [orcamentos topicos] SET %1[MEDIA DESCONTO] = ?, [valor desconto] = ?, "
                              "[total do orçamento] = ?, [custo total] = ? WHERE ORCAMENTO = ?")
                   .arg(sets),
               valores);
}

// The header row with the totals and the columns of the form's boxes
// given, created when missing.
void escrevetotais(const db::Connection& bnc7, const TotaisTopico& t, const db::ColumnValues& colunas,
                   const QDateTime& agora) {
  criacabecalho(bnc7, t, agora);
  atualizatotais(bnc7, t, colunas);
}

// The discount and the print format the totals store.
db::ColumnValues descontoeformato(const TotaisTopico& t) {
  return {{QStringLiteral("DESCONTO"), t.desconto}, {QStringLiteral("formato"), t.formato}};
}

}  // namespace

NumeroNovo tomanumerotopico(const db::Connection& bnc7, const QString& codigo,
                            const std::function<void(const QString&)>& escreve) {
  using registers::NumeroTomado;
  NumeroNovo n;
  n.orcamento = codigo;
  db::Transaction tx(bnc7.database());
  if (!registers::existetopico(bnc7, codigo)) {
    const db::Connection& bnc = bnc7.owner().get(common::chave::BNC);
    registers::travacliente(bnc, codigo.left(5));
    // A quote another station began under it meanwhile is written into, as
    // one stored before.
    if (!registers::existetopico(bnc7, codigo)) {
      const QString livre = registers::numerolivre(bnc, codigo);
      if (registers::passoudomaximo(livre)) return {};
      if (livre != codigo) {
        const NumeroTomado quem = registers::quemtomou(bnc, codigo, registers::Documento::Ordem);
        n.tomadopor = quem == NumeroTomado::OrdemDeOutraEstacao || quem == NumeroTomado::OrdemDestaEstacao
                          ? quem
                          : NumeroTomado::OutroDocumento;
        n.orcamento = livre;
      }
    }
  }
  escreve(n.orcamento);
  tx.commit();
  return n;
}

std::optional<QString> codigotopico(const QString& cliente, const QString& ano, const QString& numero) {
  if (cliente.size() != 5 || ano.size() != 2 || numero.size() != 3) return std::nullopt;
  return cliente + ano + numero;
}

// --- Header -------------------------------------------------------------------

std::optional<CabecalhoTopico> lecabecalhotopico(const db::Connection& bnc7, const QString& codigo) {
  db::RecordSet rs = bnc7.query(QStringLiteral("SELECT * FROM [orcamentos topicos] WHERE ORCAMENTO = ? LIMIT 1"), {codigo});
  if (rs.count() == 0) return std::nullopt;
  CabecalhoTopico c;
  c.condicoes = rs[1].text();
  c.validade = rs[2].text();
  c.prazoentrega = rs[3].text();
  c.contato = rs["CONTATO"].text();
  c.garantia = rs["garantia"].text();
  c.cabecalho = rs["cabecalho"].text();
  c.rodape = rs["rodape"].text();
  c.vendedor = rs["vendedor"].text();
  c.nomevendedor = rs[33].text();
  c.pedido = rs["PEDIDO NUMERO"].text();
  c.usuario = rs["usuario"].text();
  c.transportadora = rs[20].text();
  c.desconto = numeroou(rs["DESCONTO"]);
  c.mediadesconto = numeroou(rs["MEDIA DESCONTO"]);
  if (!rs["total do orçamento"].isNull()) c.total = rs["total do orçamento"].toMoney();
  if (!rs["valor desconto"].isNull()) c.valordesconto = rs["valor desconto"].toMoney();
  if (!rs["formato"].isNull()) c.formato = int(rs["formato"].toInt());
  c.fechado = !rs["pecas"].isNull() && rs["pecas"].toInt() == 1;
  c.padrao = rs["padrao"].toBool();
  c.alteracao = rs["data ultima alteracao"].toDateTime();
  c.lido = db::loadedRow(rs);
  return c;
}

db::LoadedRow leregistrotopico(const db::Connection& bnc7, const QString& codigo) {
  return db::loadedRow(bnc7, kRegistro, linhadoregistro(codigo));
}

// --- Topics -------------------------------------------------------------------

namespace {

// The quote's next topic number, under the numbering lock until the
// transaction in hand ends.
qint64 seguintetopico(const db::Connection& bnc7, const QString& codigo) {
  return db::next_number(
      bnc7, QStringLiteral("EQUIPAMENTOS POR ORCAMENTO"), QStringLiteral("NUMERO ITEM"),
      db::SqlCondition{QStringLiteral(" AND [NUMERO ORCAMENTO] = ? AND [NUMERO ITEM] <> ?"), {codigo, kTopicoDespesas}});
}

}  // namespace

void gravatopico(const db::Connection& bnc7, Topico& t) {
  db::Transaction tx(bnc7.database());
  // A proposed number takes the numbering lock first, to the commit: a
  // number found free stays free until the topic is written.
  const qint64 seguinte = t.proposto ? seguintetopico(bnc7, t.codigo) : 0;
  // The topic's turn: a station saving the same topic meanwhile is waited for.
  db::takeKeyTurn(bnc7, QStringLiteral("EQUIPAMENTOS POR ORCAMENTO"), {t.codigo, t.numero});
  bool existe = db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO] "
                                                         "WHERE [NUMERO ORCAMENTO] = ? AND [NUMERO ITEM] = ?"),
                                          {t.codigo, t.numero})) > 0;
  if (existe && t.proposto) {
    t.numero = double(seguinte);
    existe = false;
  }
  // A topic is stored before its quote's header, which the first item writes.
  db::FreeNaming semcabecalho(bnc7.database(), QStringLiteral("EQUIPAMENTOS POR ORCAMENTO"), {QStringLiteral("NUMERO ORCAMENTO")},
                              QStringLiteral("orcamentos topicos"));
  if (!existe)
    bnc7.execute(QStringLiteral("INSERT INTO [EQUIPAMENTOS POR ORCAMENTO] ([NUMERO ORCAMENTO], [NUMERO ITEM]) VALUES (?, ?)"),
                 {t.codigo, t.numero});
  bnc7.execute(QStringLiteral("UPDATE [EQUIPAMENTOS POR ORCAMENTO] SET [DESCRICAO DO TOPICO] = ?, REQUISICAO = ?, "
                              "QUANTIDADE = 0, CLIENTE = ?, [VALOR LOCACAO] = 0, consideracoes = ? "
                              "WHERE [NUMERO ORCAMENTO] = ? AND [NUMERO ITEM] = ?"),
               {t.descricao, t.requisicao, t.cliente, t.consideracoes, t.codigo, t.numero});
  tx.commit();
}

std::vector<TopicoParaNota> topicosparanota(const db::Connection& bnc7, const QString& codigo) {
  const db::RecordSet rs = bnc7.query(QStringLiteral("SELECT [CODIGO TOPICO], [DESCRICAO DO TOPICO], REQUISICAO, QUANTIDADE, "
                                                     "[VALOR LOCACAO] FROM [EQUIPAMENTOS POR ORCAMENTO] "
                                                     "WHERE [NUMERO ORCAMENTO] = ? ORDER BY [NUMERO ITEM]"),
                                      {codigo});
  std::vector<TopicoParaNota> l;
  for (int i = 0; i < rs.count(); ++i) {
    TopicoParaNota t;
    const auto texto = [&](int c) {
      return db::isNull(rs.valueAt(i, c)) ? std::nullopt : std::optional(db::toText(rs.valueAt(i, c)));
    };
    t.codigo = texto(0);
    t.descricao = texto(1);
    t.requisicao = texto(2);
    if (!db::isNull(rs.valueAt(i, 3))) t.quantidade = db::toDouble(rs.valueAt(i, 3));
    if (!db::isNull(rs.valueAt(i, 4))) t.valor = db::toMoney(rs.valueAt(i, 4));
    l.push_back(t);
  }
  return l;
}

double proximotopico(const db::Connection& bnc7, const QString& codigo) {
  db::Transaction tx(bnc7.database());
  const qint64 n = seguintetopico(bnc7, codigo);
  tx.commit();
  return double(n);
}

// --- Items -------------------------------------------------------------------

bool codigodeservico(const QString& servico) {
  return servico.size() < 5 || servico.startsWith(u'1') || servico.startsWith(u'6') || servico.startsWith(u'L');
}

QString tipotopico(const QString& servico, const QString& descricao, bool material) {
  if (servico.startsWith(u'L')) return descricao.contains(QLatin1String("NOVO")) ? QStringLiteral("B") : QStringLiteral("A");
  return material ? QStringLiteral("F") : QStringLiteral("A");
}

std::optional<db::Money> minimosugerido(const db::Connection& bnc, const QString& servico) {
  const std::optional<registers::Produto> p = registers::leproduto(bnc, servico);
  if (!p) return std::nullopt;
  return p->minimo;
}

std::optional<qint64> itemexistente(const db::Connection& bnc7, const QString& codigo, double topico, const QString& servico,
                                    const QString& descricao) {
  const QVariant id = bnc7.scalar(
      QStringLiteral("SELECT MIN(id) FROM [produtos topicos] WHERE ORCAMENTO = ? AND [NUMERO ITEM] = ? AND SERVICO = ? "
                     "AND DESCRICAO = ? AND [NUMERO ITEM] <> ?"),
      {codigo, topico, servico, descricao, kTopicoDespesas});
  if (db::isNull(id)) return std::nullopt;
  return db::toInteger(id);
}

void travatopico(const db::Connection& bnc7, const QString& codigo) {
  db::takeKeyTurn(bnc7, kCabecalho, linhadocabecalho(codigo).params);
}

ItemTopicoGravado gravaitemtopico(const db::Connection& bnc7, const ItemTopico& i, std::optional<qint64> sobre,
                                  double percentualdesconto, int formato, const QDateTime& agora) {
  db::Transaction tx(bnc7.database());
  travatopico(bnc7, i.codigo);
  // And the line's own: a road writing it without the quote's turn waits too.
  db::takeKeyTurn(bnc7, QStringLiteral("produtos topicos"), {i.codigo, i.topico, i.servico, i.descricao});
  ItemTopicoGravado g;
  // A line of the same item written since the form looked is not
  // written beside it nor over it unasked; the line the form found, gone
  // meanwhile, is written as a new one.
  if (const std::optional<qint64> atual = itemexistente(bnc7, i.codigo, i.topico, i.servico, i.descricao);
      atual && atual != sobre) {
    g.existente = atual;
    return g;
  }
  const bool cria =
      db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM [orcamentos topicos] WHERE ORCAMENTO = ?"), {i.codigo})) == 0;
  if (cria)
    bnc7.execute(QStringLiteral("INSERT INTO [orcamentos topicos] ([NUMERO DO CLIENTE], DESCONTO, [DATADE EMISSAO], RECARGAS, "
                                "MANGUEIRAS, DIVERSOS, ORCAMENTO, formato) VALUES (?, ?, ?, 0, 0, 0, ?, ?)"),
                 {i.cliente, percentualdesconto, agora, i.codigo, formato});
  const PrecoDoItem preco = precodoitem(i.unitario, 0, i.quantidade);
  const db::Params valores{i.novo,
                           i.servico,
                           i.cliente,
                           i.descricao,
                           QVariant::fromValue(preco.unitario),
                           QVariant::fromValue(preco.subtotal),
                           i.desconto,
                           QVariant::fromValue(i.original),
                           i.quantidade,
                           QVariant::fromValue(i.custo),
                           i.codigo,
                           i.requisicao,
                           i.consideracoes,
                           i.topico};
  if (!sobre ||
      bnc7.execute(QStringLiteral("UPDATE [produtos topicos] SET NOVO = ?, SERVICO = ?, [CODIGO DO CLIENTE] = ?, DESCRICAO = ?, "
                                  "UNITARIO = ?, SUBTOTAL = ?, DESCONTO = ?, ORIGINAL = ?, QUANTIDADE = ?, custo = ?, "
                                  "ORCAMENTO = ?, REQUISICAO = ?, consideracoes = ?, [NUMERO ITEM] = ? WHERE id = ?"),
                   valores + db::Params{*sobre}) == 0)
    bnc7.execute(QStringLiteral("INSERT INTO [produtos topicos] (NOVO, SERVICO, [CODIGO DO CLIENTE], DESCRICAO, UNITARIO, "
                                "SUBTOTAL, DESCONTO, ORIGINAL, QUANTIDADE, custo, ORCAMENTO, REQUISICAO, consideracoes, "
                                "[NUMERO ITEM]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 valores);
  tx.commit();
  g.criado = cria;
  return g;
}

void excluiitemtopico(const db::Connection& bnc7, qint64 id) {
  bnc7.execute(QStringLiteral("DELETE FROM [produtos topicos] WHERE id = ?"), {id});
}

void alteraunitario(const db::Connection& bnc7, const QString& codigo, const QString& servico, const QString& descricao,
                    db::Money antigo, db::Money novo) {
  bnc7.execute(QStringLiteral("UPDATE [produtos topicos] SET UNITARIO = ? WHERE ORCAMENTO = ? AND SERVICO = ? "
                              "AND DESCRICAO = ? AND UNITARIO = ?"),
               {QVariant::fromValue(novo), codigo, servico, descricao, QVariant::fromValue(antigo)});
}

// --- Totals -------------------------------------------------------------------

SomaTopicos somatopicos(const db::Connection& bnc7, const QString& codigo) {
  // One query for the priced lines; each line counts at its own rounded
  // subtotal. A line's discount is 0 when ORIGINAL + UNITARIO is 0, else
  // measured against ORIGINAL, or against the unit price without one.
  db::RecordSet rs = bnc7.query(QStringLiteral("SELECT QUANTIDADE, UNITARIO, ORIGINAL, custo FROM [produtos topicos] "
                                               "WHERE ORCAMENTO = ? AND UNITARIO > 0"),
                                {codigo});
  SomaTopicos s;
  double descontos = 0;
  double custo = 0;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    const double quantidade = rs[0].toDouble();
    const db::Money unitario = rs[1].toMoney();
    s.total += precodoitem(unitario, 0, quantidade).subtotal;
    const double u = unitario.toDouble(), o = rs[2].toDouble();
    if (o + u != 0) descontos += 100 - u * 100.0 / (o > 0 ? o : u);
    custo += rs[3].toDouble() * quantidade;
  }
  if (rs.count() > 0) s.media = descontos / rs.count();
  s.custo = db::Money::fromDouble(custo);
  return s;
}

CaixasDesconto aplicadesconto(int etapa, db::Money bruto, const QString& desconto, const QString& valordesconto) {
  CaixasDesconto c;
  c.totalvalor = bruto;
  c.total = textonumero(bruto.toDouble());
  c.desconto = desconto;
  c.valordesconto = valordesconto;
  c.descontovalor = valortexto(desconto);
  c.valordescontovalor = db::Money::fromDouble(valortexto(valordesconto));
  if (etapa == 4) {
    if (c.valordesconto.trimmed().isEmpty()) c.valordesconto = QStringLiteral("0");
    c.desconto = QStringLiteral("0");
    c.descontovalor = 0;
    if (c.valordescontovalor > db::Money() && bruto > db::Money()) {
      c.descontovalor = (c.valordescontovalor.toDouble() * 100.0 / bruto.toDouble());
      c.desconto = formata(c.descontovalor, 2);
      c.descontovalor = valortexto(c.desconto);
      c.totalvalor = bruto - c.valordescontovalor;
      c.total = textonumero(c.totalvalor.toDouble());
    }
  } else if (etapa == 2) {
    c.valordesconto = QStringLiteral("0");
    c.valordescontovalor = db::Money();
    if (c.desconto.trimmed().isEmpty()) c.desconto = QStringLiteral("0");
    if (c.descontovalor > 0) {
      c.valordescontovalor = bruto.percent(c.descontovalor, 2, true);
      c.valordesconto = c.valordescontovalor.format();
      c.totalvalor = bruto.percent(100.0 - c.descontovalor, 2, true);
      c.total = c.totalvalor.format();
    }
  }
  return c;
}

void gravatotaistopico(const db::Connection& bnc7, const db::Connection& bnc, const TotaisTopico& t, const QDateTime& agora) {
  db::Transaction tx(bnc7.database());
  escrevetotais(bnc7, t, descontoeformato(t), agora);
  ultimotopico(bnc, t.cliente, t.ano, t.numero);
  tx.commit();
}

AprovacaoTopico aprovacaotopico(const db::Connection& bnc7, const QString& codigo) {
  db::RecordSet rs = bnc7.query(QStringLiteral("SELECT aprovado, [APROVAÇÃO FINAL] FROM [ORCAMENTOS ENVIADOS TOPICOS] "
                                               "WHERE CODIGO = ? AND TIPO = 2 ORDER BY CODIGO"),
                                {codigo});
  if (rs.count() == 0) return {};
  return {rs[0].text() == QLatin1String("S"), rs[1].toBool()};
}

// --- Recount ------------------------------------------------------------------

namespace {

// The header's totals of a recount: what the form holds, with the sums and
// the discount boxes the recount gave.
TotaisTopico totaisdacontagem(const PedidoRecontagem& p, const RecontagemTopico& r) {
  TotaisTopico t = p.cabecalho;
  // The average is stored as the box shows it, to two places.
  t.media = r.soma.media != 0 ? valortexto(formata(r.soma.media, 2)) : 0;
  t.desconto = r.caixas.descontovalor;
  t.valordesconto = r.caixas.valordescontovalor;
  t.total = r.caixas.totalvalor;
  t.custo = r.soma.custo;
  return t;
}

// The discount box still shows what it showed of the header the form
// holds: the user left the discount as it was.
bool descontodeixado(const PedidoRecontagem& p, double desconto) {
  if (!p.lido || !p.lido->stored) return false;
  for (const db::ColumnValue& m : p.mostrado)
    if (m.name.compare(QStringLiteral("DESCONTO"), Qt::CaseInsensitive) == 0) return m.value == QVariant(desconto);
  const std::optional<QVariant> lido = p.lido->value(QStringLiteral("DESCONTO"));
  return lido && db::toDouble(*lido) == desconto;
}

// A discount the user left as it was counts as stored now: the recount
// applies the header's, when another writer changed it.
void contacomoguardado(const db::Connection& bnc7, const QString& codigo, const PedidoRecontagem& p, RecontagemTopico& r) {
  if (!descontodeixado(p, r.caixas.descontovalor)) return;
  const std::optional<CabecalhoTopico> h = lecabecalhotopico(bnc7, codigo);
  if (!h) return;
  const double guardado = h->desconto.value_or(0);
  if (guardado == r.caixas.descontovalor) return;
  r.caixas = aplicadesconto(p.etapa, r.soma.total, textonumero(guardado), p.valordesconto);
  r.descontoguardado = guardado;
}

// The recount, its header made by the item save of the same transaction
// when `criado`.
RecontagemTopico reconta(const db::Connection& bnc7, const db::Connection& bnc, const QString& codigo,
                         const PedidoRecontagem& p, bool grava, bool criado, const QDateTime& agora) {
  RecontagemTopico r;
  r.soma = somatopicos(bnc7, codigo);
  r.caixas = aplicadesconto(p.etapa, r.soma.total, p.desconto, p.valordesconto);
  if (grava) {
    if (const std::optional<CabecalhoTopico> h = lecabecalhotopico(bnc7, codigo); h && somentecriador(h->usuario)) {
      r.recusa = QStringLiteral("Somente ") + h->usuario + QStringLiteral(" Pode Alterar este Orçamento!!");
      return r;
    }
  }
  r.aprovacao = aprovacaotopico(bnc7, codigo);
  if (!grava) {
    contacomoguardado(bnc7, codigo, p, r);
    r.totais = totaisdacontagem(p, r);
    return r;
  }

  db::Transaction tx(bnc7.database());
  r.totais = totaisdacontagem(p, r);
  // The discount and the print format of a header the form holds go
  // through its claim: written where its user changed them, while nobody
  // changed those meanwhile. A header the form did not find, made
  // meanwhile by another station, is such a change; so is one deleted.
  const db::SqlCondition ocabecalho = linhadocabecalho(codigo);
  const bool existe =
      db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM [orcamentos topicos] WHERE ORCAMENTO = ?"), {codigo})) > 0;
  if (!p.lido || !(p.lido->stored || (existe && !criado))) {
    gravatotaistopico(bnc7, bnc, r.totais, agora);
    if (p.lido) r.cabecalho = db::loadedRow(bnc7, kCabecalho, ocabecalho);
    tx.commit();
    return r;
  }
  ultimotopico(bnc, r.totais.cliente, r.totais.ano, r.totais.numero);
  const db::RowClaim claim = reivindica(bnc7, kCabecalho, ocabecalho, p.lido, descontoeformato(r.totais), p.mostrado);
  if (!claim.free()) {
    // The header keeps its discount and print format as stored, the
    // question left to its save; its totals follow the lines all the same,
    // counted with the discount it holds (a discount typed as a value is
    // the user's, so the stored percentage applies). A deleted header
    // takes nothing.
    if (const std::optional<CabecalhoTopico> h = lecabecalhotopico(bnc7, codigo)) {
      RecontagemTopico guardada = r;
      guardada.caixas =
          aplicadesconto(p.etapa == 4 ? 2 : p.etapa, r.soma.total, textonumero(h->desconto.value_or(0)), p.valordesconto);
      atualizatotais(bnc7, totaisdacontagem(p, guardada), {});
    }
    r.cabecalho = p.lido;
    tx.commit();
    return r;
  }
  if (!claim.writesColumn(QStringLiteral("DESCONTO"))) {
    contacomoguardado(bnc7, codigo, p, r);
    r.totais = totaisdacontagem(p, r);
  }
  escrevetotais(bnc7, r.totais, claim.writes, agora);
  const db::LoadedRow depois = db::loadedRow(bnc7, kCabecalho, ocabecalho);
  r.cabecalho = p.lido->stored ? claim.saved(depois) : depois;
  if (r.descontoguardado && p.lido->stored) r.cabecalho->take(QStringLiteral("DESCONTO"), *r.descontoguardado);
  tx.commit();
  return r;
}

}  // namespace

void excluitopico(const db::Connection& bnc7, const QString& codigo, double numero) {
  db::Transaction tx(bnc7.database());
  // In the quote's turn, so the totals are counted over every line another
  // station writes.
  travatopico(bnc7, codigo);
  bnc7.execute(QStringLiteral("DELETE FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ORCAMENTO] = ? AND [NUMERO ITEM] = ?"),
               {codigo, numero});
  bnc7.execute(QStringLiteral("DELETE FROM [produtos topicos] WHERE ORCAMENTO = ? AND [NUMERO ITEM] = ?"), {codigo, numero});
  // The header's totals follow the lines left, counted with the discount
  // percentage it holds.
  if (const std::optional<CabecalhoTopico> h = lecabecalhotopico(bnc7, codigo)) {
    PedidoRecontagem p;
    p.cabecalho.cliente = codigo.left(5);
    p.cabecalho.ano = codigo.mid(5, 2);
    p.cabecalho.numero = codigo.mid(7);
    RecontagemTopico r;
    r.soma = somatopicos(bnc7, codigo);
    r.caixas = aplicadesconto(2, r.soma.total, textonumero(h->desconto.value_or(0)), QString());
    atualizatotais(bnc7, totaisdacontagem(p, r), {});
  }
  tx.commit();
}

RecontagemTopico recontatopico(const db::Connection& bnc7, const db::Connection& bnc, const QString& codigo,
                               const PedidoRecontagem& p, bool grava, const QDateTime& agora) {
  if (!grava) return reconta(bnc7, bnc, codigo, p, false, false, agora);
  // The lines are summed in the quote's turn, so no line another station
  // is writing is left out of the totals stored.
  db::Transaction tx(bnc7.database());
  travatopico(bnc7, codigo);
  RecontagemTopico r = reconta(bnc7, bnc, codigo, p, true, false, agora);
  tx.commit();
  return r;
}

RecontagemTopico gravaitemerecontagem(const db::Connection& bnc7, const db::Connection& bnc, const ItemTopico& item,
                                      std::optional<qint64> sobre, double percentualdesconto, int formato,
                                      const PedidoRecontagem& p, const QDateTime& agora) {
  db::Transaction tx(bnc7.database());
  const ItemTopicoGravado g = gravaitemtopico(bnc7, item, sobre, percentualdesconto, formato, agora);
  if (g.existente) {
    RecontagemTopico r;
    r.existente = g.existente;
    return r;
  }
  RecontagemTopico r = reconta(bnc7, bnc, item.codigo, p, true, g.criado, agora);
  if (!r.recusa) tx.commit();
  return r;
}

// --- Save ---------------------------------------------------------------------

db::ColumnValues colunascabecalho(const GravacaoTopico& g) {
  db::ColumnValues c{
      {QStringLiteral("CONDICOES"), g.condicoes},
      {QStringLiteral("VALIDADE"), g.validade},
      {QStringLiteral("PRAZO ENTREGA"), g.prazoentrega},
      {QStringLiteral("garantia"), g.garantia},
      {QStringLiteral("CONTATO"), g.contato},
      {QStringLiteral("vendedor"), g.vendedor},
      {QStringLiteral("NOME VENDEDOR"), g.nomevendedor},
      {QStringLiteral("cabecalho"), g.cabecalho},
      {QStringLiteral("rodape"), g.rodape},
      {QStringLiteral("PEDIDO NUMERO"), g.pedido},
      {QStringLiteral("usuario"), g.usuario},
      {QStringLiteral("pecas"), g.fechado ? 1 : 0},
      {QStringLiteral("transportadora"),
       g.transportadora.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(g.transportadora.left(5))},
      {QStringLiteral("DESCONTO"), g.totais.desconto}};
  if (g.formato) c.push_back({QStringLiteral("formato"), *g.formato});
  return c;
}

db::ColumnValues colunasregistro(const GravacaoTopico& g) {
  return {{QStringLiteral("CLIENTE"), g.nomecliente}, {QStringLiteral("VENDEDOR"), g.vendedor}};
}

SalvamentoTopico salvatopico(const db::Connection& bnc7, const db::Connection& bnc, const GravacaoTopico& g,
                             const QDateTime& agora) {
  const TotaisTopico& t = g.totais;
  const QString codigo = t.codigo();
  db::Transaction tx(bnc7.database());
  const db::SqlCondition ocabecalho = linhadocabecalho(codigo), oregistro = linhadoregistro(codigo);
  // The quote's turn before its rows are claimed, as its line writers take
  // it before they write the header's totals.
  travatopico(bnc7, codigo);

  // Both rows claimed before anything is written.
  const db::ColumnValues telacabecalho = colunascabecalho(g), telaregistro = colunasregistro(g);
  SalvamentoTopico s;
  const db::RowClaim cabecalho = reivindica(bnc7, kCabecalho, ocabecalho, g.cabecalholido, telacabecalho, g.mostradocabecalho);
  if (!cabecalho.free()) {
    s.conflito = cabecalho;
    return s;
  }
  const db::RowClaim registro = reivindica(bnc7, kRegistro, oregistro, g.registrolido, telaregistro, g.mostradoregistro);
  if (!registro.free()) {
    s.conflito = registro;
    s.noregistro = true;
    return s;
  }

  ultimotopico(bnc, t.cliente, t.ano, t.numero);

  // The header, with the totals of the update that preceded the save and
  // the time of the change.
  const bool hacabecalho = criacabecalho(bnc7, t, agora);
  bnc7.execute(
      QStringLiteral("UPDATE [orcamentos topicos] SET [DATA GRAVACAO] = ? WHERE ORCAMENTO = ? AND [DATA GRAVACAO] IS NULL"),
      {agora, codigo});
  db::Params valores;
  QString colunas = atribuicoes(hacabecalho ? cabecalho.writes : telacabecalho, valores);
  valores << t.media << QVariant::fromValue(t.valordesconto) << QVariant::fromValue(t.total) << QVariant::fromValue(t.custo)
          << agora << codigo;
  bnc7.execute(QStringLiteral("UPDATE [orcamentos topicos] SET %1[MEDIA DESCONTO] = ?, [valor desconto] = ?, "
                              "[total do orçamento] = ?, [custo total] = ?, [data ultima alteracao] = ? WHERE ORCAMENTO = ?")
                   .arg(colunas),
               valores);

  // The log entry, which names the header written above, with the
  // client's code and telephone and the total.
  const std::optional<registers::Cliente> cliente = registers::lecliente(bnc, t.cliente);
  const QString telefone = cliente ? cliente->telefone1 : QString();
  db::takeKeyTurn(bnc7, kRegistro, oregistro.params);
  const bool haregistro =
      db::toInteger(bnc7.scalar(
          QStringLiteral("SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS TOPICOS] WHERE CODIGO = ? AND TIPO = 2"), {codigo})) > 0;
  if (!haregistro)
    bnc7.execute(QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS TOPICOS] (CODIGO, DATA, [PREVISÃO DE FECHAMENTO], OBS, TIPO) "
                                "VALUES (?, ?, ?, ?, 2)"),
                 {codigo, agora, agora.addDays(g.diasprevisao), QStringLiteral("EM ANDAMENTO")});
  valores.clear();
  colunas = atribuicoes(haregistro ? registro.writes : telaregistro, valores);
  valores << t.cliente << QVariant::fromValue(t.total) << telefone << codigo;
  bnc7.execute(QStringLiteral("UPDATE [ORCAMENTOS ENVIADOS TOPICOS] SET %1[CODIGO CLIENTE] = ?, [VALOR TOTAL] = ?, "
                              "TELEFONE = ? WHERE CODIGO = ? AND TIPO = 2")
                   .arg(colunas),
               valores);

  alteraobs(bnc7, codigo, kCabecalho);
  s.cabecalho = cabecalho.saved(db::loadedRow(bnc7, kCabecalho, ocabecalho));
  s.registro = registro.saved(db::loadedRow(bnc7, kRegistro, oregistro));
  tx.commit();
  return s;
}

}  // namespace sales

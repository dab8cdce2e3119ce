/*
 * Fills a quote with lines generated from what is stored for a client, either the products on
 * record or the pending web requests. Both generators follow one path in one transaction: take the
 * number and the quote's turn, prepare the header, write a line per source row that finds its
 * service, complete the header, commit. They work on their own copy of the caller's data, since
 * taking a number may change it, and the Geracao returned tells the outcome and the number used. A
 * return before the commit leaves the work uncommitted.
 */
#include "sales/generated_quote_record.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/register_values.h"
#include "sales/avulsos/avulsos.h"
#include "sales/quote_items_record.h"
#include "sales/quote_record.h"

namespace sales {
namespace {

// S3: the header prepared, then completed at S5, in one write each.
void preparacabecalho(const db::Connection& bnc7, const GeracaoOrcamento& g) {
  // A header already there keeps its client, number and issue date and is just marked; the full
  // set of fields is written when the count is 0.
  const bool existe = db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"),
                                                {g.orcamento})) > 0;
  if (existe)
    bnc7.execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET DIVERSOS = 1 WHERE ORCAMENTO = ?"), {g.orcamento});
  else  // another station may be making the same header: the first one stands
    bnc7.execute(QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] ([NUMERO DO CLIENTE], NUMERO, ANO, ORCAMENTO, [DATADE EMISSAO], "
                                "Atualizado) VALUES (?, ?, ?, ?, ?, FALSE) ON CONFLICT DO NOTHING"),
                 {g.cliente, g.numero, g.ano, g.orcamento, QDateTime(g.hoje, QTime())});
}

// The total is the one the caller brought in `g`, not a sum of the lines written here. Runs after
// the number is taken, so that g.orcamento names the right header.
void completacabecalho(const db::Connection& bnc7, const GeracaoOrcamento& g) {
  bnc7.execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET [PEDIDO NUMERO] = ?, TRANSPORTADORA = ?, [total do orçamento] = ? "
                              "WHERE ORCAMENTO = ?"),
               {g.pedido, g.transportadora, QVariant::fromValue(g.total), g.orcamento});
}

// S4: a line with its subtotal (empty when the price is), discount 0, kind "C".
void gravalinha(const db::Connection& bnc7, const GeracaoOrcamento& g, const QVariant& servico, const QVariant& cliente,
                const QVariant& descricao, const QVariant& unitario, double quantidade, bool original) {
  // A unit price of 12.50 and a quantity of 4 give 50.00. ORIGINAL repeats the unit price or stays
  // null, as `original` says.
  QVariant subtotal;
  if (!db::isNull(unitario)) subtotal = QVariant::fromValue(db::toMoney(unitario) * quantidade);
  bnc7.execute(QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (SERVICO, [CODIGO DO CLIENTE], DESCRICAO, UNITARIO, QUANTIDADE, "
                              "ORIGINAL, SUBTOTAL, DESCONTO, NOVO, ORCAMENTO) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 'C', ?)"),
               {servico, cliente, descricao, unitario, quantidade, original ? unitario : QVariant(), subtotal, g.orcamento});
}

// One missing part makes the whole sum null, so a line shows no price rather than a partial one.
QVariant soma(const QVariant& a, const QVariant& b) {
  if (db::isNull(a) || db::isNull(b)) return QVariant();
  return QVariant::fromValue(db::toMoney(a) + db::toMoney(b));
}

// Null stays null instead of turning into 0, which keeps "no price" apart from "free".
QVariant dinheiro(const QVariant& v) { return db::isNull(v) ? QVariant() : QVariant::fromValue(db::toMoney(v)); }
QVariant dinheiro(const std::optional<db::Money>& v) { return v ? QVariant::fromValue(*v) : QVariant(); }

// A new quote takes its number for good before its header is made: `g`
// then names the number taken, and `r` who took the screen's. False when
// no number is left.
// Then, in the quote's turn, a quote that holds lines (another station's,
// written since the form looked) is not filled.
bool tomanumerodageracao(const db::Connection& bnc7, const db::Connection& bnc, GeracaoOrcamento& g, Geracao& r) {
  // A quote that isn't new keeps its number: the && stops before tomanumero.
  if (g.novo && !tomanumero(bnc7, bnc, g.orcamento, g.numero, g.ordemvista, r.tomadopor)) {
    r.resultado = ResultadoGeracao::SemNumero;
    return false;
  }
  // Set before the check for lines, so the caller learns the number even when the answer is
  // ComLinhas. The turn must come before the count; otherwise two stations could both count 0 and
  // both fill the quote.
  r.orcamento = g.orcamento;
  travaorcamento(bnc7, g.orcamento);
  if (contalinhas(bnc7, g.orcamento) > 0) {
    r.resultado = ResultadoGeracao::ComLinhas;
    return false;
  }
  return true;
}

}  // namespace

// Compares just the last two characters with the short year, as text: against "25", a date ending
// in "24" or "25" is due and one ending in "26" is not. The month plays no part, and an empty date
// is never due.
bool testevence(const QString& vencimento, int ano) {
  if (vencimento.isEmpty()) return false;
  return QString::compare(vencimento.right(2), anocurto(ano), Qt::CaseSensitive) <= 0;
}

Geracao geradadosfixos(const db::Connection& bnc7, const db::Connection& bnc, const GeracaoOrcamento& natela) {
  GeracaoOrcamento g = natela;
  // One line comes from each service and due date: two rows alike in both, with quantities 2 and
  // 3, give one line of 5. Different due dates stay apart because the date decides whether the
  // test is charged. With no groups the function returns before a number is taken.
  db::RecordSet grupos = bnc7.query(
      QStringLiteral("SELECT SERVICO, [CODIGO DO CLIENTE], [DATA VENCIMENTO], MIN([VENCIMENTO RECARGA]) AS [PrimeiroDeVENCIMENTO "
                     "RECARGA], SUM(QUANTIDADE) AS SomaDeQUANTIDADE FROM [PRODUTOS DOS CLIENTES] WHERE [CODIGO DO CLIENTE] = ? "
                     "GROUP BY SERVICO, [CODIGO DO CLIENTE], [DATA VENCIMENTO]"),
      {g.cliente});
  if (grupos.count() == 0) return {};
  db::Transaction tx(bnc7.database());
  Geracao r;
  if (!tomanumerodageracao(bnc7, bnc, g, r)) return r;
  // Built before the first header write and asked for the header after the last, so it spans both.
  const CabecalhoSeguido seguido(bnc7, g.orcamento, g.lido);
  preparacabecalho(bnc7, g);
  for (; !grupos.eof(); grupos.moveNext()) {
    // A group without a service, or whose service the register lacks, gives no line; the others go
    // on.
    if (grupos[0].isNull()) continue;
    const std::optional<registers::Servico> s = registers::leservico(bnc, grupos[0].text());
    if (!s) continue;
    // A service without a description gives the line none.
    const QVariant base = s->discriminacao.isEmpty() ? QVariant() : QVariant(QStringLiteral("Recarga ") + s->discriminacao);
    QVariant descricao = base;
    QVariant preco = dinheiro(s->valor[1]);
    // When the test is due, prices of 40 and 15 give 55. Without a test price the recharge price
    // stands alone, though the description still says "Teste/".
    if (testevence(grupos[2].text(), g.hoje.year())) {
      if (!db::isNull(base)) descricao = QStringLiteral("Teste/") + db::toText(base);
      if (s->valor[2]) preco = soma(dinheiro(s->valor[1]), dinheiro(s->valor[2]));
    }
    gravalinha(bnc7, g, grupos.value(0), grupos.value(1), descricao, preco, grupos[4].isNull() ? 0 : grupos[4].toDouble(), true);
  }
  completacabecalho(bnc7, g);
  r.resultado = ResultadoGeracao::Gerado;
  r.cabecalho = seguido.atual();
  tx.commit();
  return r;
}

bool temgruposfixos(const db::Connection& bnc7, const QString& cliente) {
  return db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"),
                                   {cliente})) > 0;
}

// Uses the same filter as geradadosweb, but only as a first look: another station may claim the
// requests before the generation runs.
bool temservicosweb(const db::Connection& bnc7, const QString& cliente) {
  return db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM [servicos web] WHERE cliente = ? AND feito = FALSE"),
                                   {cliente})) > 0;
}

Geracao geradadosweb(const db::Connection& bnc7, const db::Connection& bnc, const GeracaoOrcamento& natela) {
  GeracaoOrcamento g = natela;
  db::Transaction tx(bnc7.database());
  db::RecordSet pedidos = bnc7.query(
      QStringLiteral("SELECT id, tipo, cap, SERVICO, QUANTIDADE FROM [servicos web] WHERE cliente = ? AND feito = FALSE "
                     "ORDER BY DATA DESC, id DESC"),
      {g.cliente});
  if (pedidos.count() == 0) return {};
  Geracao r;
  if (!tomanumerodageracao(bnc7, bnc, g, r)) return r;
  const CabecalhoSeguido seguido(bnc7, g.orcamento, g.lido);
  preparacabecalho(bnc7, g);
  int claimed = 0;
  for (; !pedidos.eof(); pedidos.moveNext()) {
    // Each request is claimed before its line: another station that took
    // it first leaves it to that station.
    if (bnc7.execute(QStringLiteral("UPDATE [servicos web] SET feito = TRUE WHERE id = ? AND feito = FALSE"), {pedidos.value(0)}) ==
        0)
      continue;
    // Counts requests claimed, not lines written: one without a capacity or a matching service
    // stays claimed and gives no line.
    ++claimed;
    if (pedidos[2].isNull()) continue;
    const db::RecordSet s =
        bnc.query(QStringLiteral("SELECT CODIGO, DISCRIMINACAO, [VALOR 2], [VALOR 3], [VALOR 6], [VALOR 7] FROM mestre1.SERVICOS "
                                 "WHERE TIPO = ? AND CAPACIDADE = ? LIMIT 1"),
                  {pedidos.value(1), pedidos.value(2)});
    if (s.count() == 0) continue;
    const QString tipo = pedidos[3].text();
    // The kinds are matched without regard to case but with their final space. Any other text
    // leaves the price null, and so the subtotal too.
    QVariant preco;
    if (tipo.compare(QStringLiteral("Recarga Extintor "), Qt::CaseInsensitive) == 0)
      preco = dinheiro(s.value(2));
    else if (tipo.compare(QStringLiteral("Recarga e Teste Extintor "), Qt::CaseInsensitive) == 0)
      preco = soma(s.value(2), s.value(3));
    else if (tipo.compare(QStringLiteral("Troca Extintor "), Qt::CaseInsensitive) == 0)
      preco = dinheiro(s.value(4));
    else if (tipo.compare(QStringLiteral("Venda Extintor "), Qt::CaseInsensitive) == 0)
      preco = dinheiro(s.value(5));
    const QVariant descricao = pedidos[3].isNull() || s[1].isNull() ? QVariant()
                                                                     : QVariant(pedidos[3].text() + QLatin1Char(' ') + s[1].text());
    gravalinha(bnc7, g, s.value(0), g.cliente.left(5), descricao, preco, pedidos[4].isNull() ? 0 : pedidos[4].toDouble(), false);
  }
  // Leaves before the commit with the same empty result as when nothing was pending.
  if (claimed == 0) return {};  // another station took them all
  completacabecalho(bnc7, g);
  r.resultado = ResultadoGeracao::Gerado;
  r.cabecalho = seguido.atual();
  tx.commit();
  return r;
}

}  // namespace sales

/*
 * Turns an invoice into a quote for a client, and files the notice that a quote is to be billed.
 * The conversion settles the quote number first, then removes the invoice's earlier quote, and
 * then copies header, product lines and charges under the new number. Refusals come before the
 * counter is advanced or anything is deleted, so a refused invoice keeps its earlier quote. The
 * quote number is written back to the invoice only when the new header is found.
 */
#include "marine/invoice_quote_record.h"

#include "common/issuing_company.h"
#include "marine/invoice_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/client_counter.h"
#include "registers/client_record.h"
#include "registers/register_values.h"

namespace marine {
namespace {

// The counter's number: its leading digits, 0 for a text of none.
int contador(const QString& texto) {
  // "12A" gives 12 and "A12" gives 0.
  const QString t = texto.trimmed();
  // The bound on n ends the loop after at most six significant digits, which keeps a long text
  // from overflowing the int.
  int n = 0, i = 0;
  while (i < t.size() && t[i].isDigit() && n < 100000) n = n * 10 + t[i++].digitValue();
  return n;
}

}  // namespace

// `passo` may be empty; otherwise it gets 1 to 6 as the stages end. The 6 is reported before the
// commit, so it does not yet mean the quote is stored. A refusal returns with `recusa` set and
// without committing.
ConversaoInvoice converteinvoice(const db::Connection& bnc, const db::Connection& bnc5, const db::Connection& bnc7, int invoice,
                                 const QString& cliente, const QDate& hoje, const std::function<void(int)>& passo) {
  const auto feito = [&passo](int n) {
    if (passo) passo(n);
  };
  ConversaoInvoice r;
  db::Transaction tx(bnc5.database());
  const QString ano = hoje.toString(QStringLiteral("yy"));
  // The client's numbers are drawn in turns (registers/client_counter).
  registers::travacliente(bnc, cliente);
  // Read only after travacliente, because the counter in this record decides the next number.
  const std::optional<registers::Cliente> c = registers::lecliente(bnc, cliente);
  if (!c) {
    r.recusa = ConversaoInvoice::ClienteNaoCadastrado;
    return r;
  }
  // The next number of the client's counter, past the client's quotes of
  // the year, and never one an order or a quote of the client holds.
  const int livre = int(db::next_number(bnc7, QStringLiteral("DADOS ORC AVULSOS"), QStringLiteral("NUMERO"),
                                        db::SqlCondition{QStringLiteral("[NUMERO DO CLIENTE] = ? AND ANO = ?"), {cliente, ano}}));
  // With the counter at 41 and 45 as the next number among the year's quotes, 45 wins and is
  // padded to 045. For client 1234 in year 25 the candidate is 123425045, which numerolivre then
  // checks.
  const int proximo = std::max(contador(c->ultimoorcamento) + 1, livre);
  const QString tomado = registers::numerolivre(bnc, cliente + ano + QStringLiteral("%1").arg(proximo, 3, 10, QLatin1Char('0')));
  QString orcamento = tomado;

  // An earlier quote of the invoice gives way, and its number is taken
  // again: its own number, or in a later year its sequence of this year
  // unless another document holds that.
  const QString numero = QString::number(invoice);
  db::RecordSet antes =
      bnc7.query(QStringLiteral("SELECT ORCAMENTO, NUMERO FROM [DADOS ORC AVULSOS] WHERE invoice = ? LIMIT 1"), {numero});
  // An earlier quote without a NUMERO offers no sequence to reuse, so the number just drawn stays.
  if (antes.count() > 0 && !antes[1].isNull()) {
    orcamento = cliente + ano + antes[1].text().right(3);
    // The invoice's own number is still held by the quote about to be deleted, so asking
    // numerolivre about it would treat it as taken. Only a number that differs from it is checked.
    if (orcamento.compare(antes[0].text(), Qt::CaseInsensitive) != 0) orcamento = registers::numerolivre(bnc, orcamento);
  }
  // The number must be client, year and exactly three characters other than 000. A sequence that
  // has grown to 1000 has four and is refused.
  const QString sequencia = orcamento.mid(cliente.size() + ano.size());
  if (orcamento.left(cliente.size() + ano.size()) != cliente + ano || sequencia.size() != 3 ||
      sequencia == QLatin1String("000")) {
    r.recusa = ConversaoInvoice::NumeroInvalido;
    return r;
  }
  // The drawn number is passed to the counter even when the earlier quote's number is used
  // instead, unless it is past the maximum.
  if (!registers::passoudomaximo(tomado)) registers::avancacontador(bnc, tomado);
  registers::avancacontador(bnc, orcamento);
  feito(1);
  if (antes.count() > 0) {
    const QString velho = antes[0].text();
    bnc7.execute(QStringLiteral("DELETE FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {velho});
    bnc7.execute(QStringLiteral("DELETE FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ?"), {velho});
  }
  feito(2);
  r.orcamento = orcamento;
  // The header is copied from the invoice's row, so an invoice without one inserts nothing and
  // raises no error; the count below is what tells. The invoice number is stored as text, the same
  // form the lookups by invoice use.
  bnc5.execute(QStringLiteral("INSERT INTO orcamentos.[DADOS ORC AVULSOS] ([NUMERO DO CLIENTE], [OBS 1], NAVIO, NUMERO, ANO, "
                              "[DATADE EMISSAO], ORCAMENTO, TOPICOS, PADRAO, [Total do Orçamento], [PRAZO ENTREGA], VALIDADE, "
                              "CONDICOES, invoice) "
                              "SELECT ?, ?, '' || NAVIO, ?, ?, NOW(), ?, 0, FALSE, [TOTAL GERAL], PARA, Validade, REF, ? "
                              "FROM [TOPO INVOICE] WHERE ID = ?"),
               {cliente, QStringLiteral("Ref Invoice Número : ") + numero, sequencia, ano, r.orcamento, numero, invoice});
  r.cabecalho =
      db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE invoice = ?"), {numero})) > 0;
  feito(3);
  // Three units at 50 give a subtotal of 150; a negative or NULL product gives 0. Unlike the
  // header, the lines are inserted even when no header was.
  bnc5.execute(QStringLiteral("INSERT INTO orcamentos.[XPRODUTOS ORC AVULSO] ([CODIGO DO CLIENTE], SERVICO, DESCRICAO, "
                              "QUANTIDADE, UNITARIO, ANO, NUMERO, NOVO, AGREGADO, SUBTOTAL, ORCAMENTO) "
                              "SELECT ?, [CODIGO PRODUTO], [EQUIPAMENTO DA BALSA], TOTAL, UNITARIO, ?, ?, 'C', TRUE, "
                              "CASE WHEN UNITARIO * TOTAL > 0 THEN UNITARIO * TOTAL ELSE 0 END, ? "
                              "FROM INVOICES WHERE INVOICE = ? ORDER BY ID"),
               {cliente, ano, sequencia, r.orcamento, invoice});
  feito(4);
  // The charges of the header, the discount as a negative line.
  if (const std::optional<CabecalhoInvoice> h = lecabecalho(bnc5, invoice)) {
    // The pointers refer to fields of h, which lives until the end of this block. The last member
    // is the sign applied to the amount.
    const std::tuple<const char*, const char*, const QVariant*, double> encargos[] = {
        {"IT001", "TRANSPORTE", &h->frete, 1},
        {"IT002", "DESPESAS ALFANDEGARIAS", &h->custom, 1},
        {"IT003", "HORA EXTRA", &h->royalty, 1},
        {"IT004", "IMPOSTOS", &h->impostos, 1},
        {"IT005", "DESCONTO", &h->desconto, -1}};
    for (const auto& [servico, descricao, valor, sinal] : encargos) {
      // Charges that are NULL, zero or negative get no line. The test comes before the sign, so a
      // discount of 50 passes and is written as -50.
      if (db::isNull(*valor) || valor->toDouble() <= 0) continue;
      // The quantity is 1, so this one amount serves as unit price, subtotal and original.
      const QVariant v = QVariant::fromValue(db::Money::fromDouble(valor->toDouble() * sinal));
      bnc7.execute(QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] ([CODIGO DO CLIENTE], SERVICO, DESCRICAO, QUANTIDADE, "
                                  "UNITARIO, SUBTOTAL, ORIGINAL, ANO, NUMERO, NOVO, ORCAMENTO) "
                                  "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, 'B', ?)"),
                   {cliente, QString::fromLatin1(servico), QString::fromLatin1(descricao), v, v, v, ano, sequencia, r.orcamento});
    }
  }
  feito(5);
  // Without a header the invoice must not point to a quote, so its orcamento is left as it was.
  if (r.cabecalho) bnc5.execute(QStringLiteral("UPDATE [TOPO INVOICE] SET orcamento = ? WHERE ID = ?"), {r.orcamento, invoice});
  feito(6);
  tx.commit();
  return r;
}

// Looks at notices of TIPO 0 only, the same ones avisafaturamento deletes when it replaces.
bool temavisofaturamento(const db::Connection& bnc7, const QString& orcamento) {
  return db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM [FATURAR ESTES] WHERE orcamento = ? AND TIPO = 0"),
                                   {orcamento})) > 0;
}

// With `substituir` false the earlier notices stay and another is added, so a caller that wants a
// single one asks temavisofaturamento first. Deletion and insertion are committed together, so a
// replacement does not end with the old notice gone and no new one.
void avisafaturamento(const db::Connection& bnc7, const QString& orcamento, const QString& cliente, const QString& usuario,
                      bool substituir) {
  db::Transaction tx(bnc7.database());
  if (substituir) bnc7.execute(QStringLiteral("DELETE FROM [FATURAR ESTES] WHERE orcamento = ? AND TIPO = 0"), {orcamento});
  // The notice is the company in hand's, which is to bill the quote.
  bnc7.execute(QStringLiteral("INSERT INTO [FATURAR ESTES] (orcamento, faturado, dataaviso, [avisado por], cliente, cnpj) "
                              "VALUES (?, FALSE, NOW(), ?, ?, ?)"),
               {orcamento, usuario, cliente, common::empresa().cnpjempresa});
  tx.commit();
}

}  // namespace marine

/*
 * Holds the SQL behind a quote's print, split between the staged lines of NOVA AVULSOS and the
 * rows that outlast the print. limpaimpressao comes before the staging; the fax, totals and
 * company functions come after it, as they update rows already there and add none. The header
 * repair and the receipt each run in their own transaction. The company functions share one test
 * of whether the cover company is filled in.
 */
#include "sales/quote_print_record.h"

#include "common/amount_in_words.h"
#include "common/dates.h"
#include "common/fixed_fields.h"
#include "common/issuing_company.h"
#include "common/report_request.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"

namespace sales {

// The two conditions are joined by OR: the quote's own lines go whatever their date, and the lines
// of other quotes go when dated strictly before agora.
void limpaimpressao(const db::Connection& bnc1, const QString& documento, const QDateTime& agora) {
  bnc1.execute(QStringLiteral("DELETE FROM [NOVA AVULSOS] WHERE [data impressao] < ? OR ORCAMENTO = ?"), {agora, documento});
}

void reparacabecalho(const db::Connection& bnc7, const QString& documento) {
  // The count, the latest date and the delete share one transaction. With one row or none the
  // function leaves before the commit, having written nothing.
  db::Transaction tx(bnc7.database());
  if (db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {documento})) <=
      1)
    return;
  // Every row older than the latest goes; of rows changed at the same
  // moment (or never dated) the first one read stays.
  const QVariant ultima = bnc7.scalar(
      QStringLiteral("SELECT MAX([data ultima alteracao]) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {documento});
  if (!db::isNull(ultima))
    bnc7.execute(QStringLiteral("DELETE FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ? AND ([data ultima alteracao] < ? OR "
                                "[data ultima alteracao] IS NULL)"),
                 {documento, ultima});
  tx.commit();
}

// Reads the phone through bnc and writes through bnc1. The update goes by client, not by quote, so
// each staged line of that client gets the fax.
void gravafaxcliente(const db::Connection& bnc, const db::Connection& bnc1, const QString& cliente) {
  db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT ddd, TELEFONE FROM [TELEFONES CLIENTES] WHERE [CODIGO DO CLIENTE] = ? AND FAX = ?"),
                {cliente, true});
  // Without a fax phone the staged lines keep the fax columns they were staged with.
  if (rs.count() == 0) return;
  rs.moveFirst();
  bnc1.execute(QStringLiteral("UPDATE [NOVA AVULSOS] SET [DDD FAX] = ?, FAX = ? WHERE [CODIGO DO CLIENTE] = ?"),
               {rs[0].text(), rs[1].text(), cliente});
}

void gravatotaisimpressao(const db::Connection& bnc1, const QString& orcamento, const TotaisOrcamento& totais) {
  bnc1.execute(QStringLiteral("UPDATE [NOVA AVULSOS] SET [valor desconto] = ?, [total do orcamento] = ? WHERE ORCAMENTO = ?"),
               {QVariant::fromValue(totais.valordesconto), QVariant::fromValue(totais.total), orcamento});
}

void gravarecibo(const db::Connection& bnc6, const QString& documento, const DadosRecibo& recibo) {
  // Read and checked before the transaction opens, so an invalid date throws with no lock taken
  // and no row touched.
  const auto dia = common::readDayMonthYear(recibo.data);
  if (!dia || !dia->isValid())
    throw db::DbError(db::err::ConversionFailed, QStringLiteral("data inválida: \"%1\"").arg(recibo.data));
  // The total arrives as the box shows it, so it is parsed with local separators: "1.234,56"
  // becomes 1234.56. A text that cannot be read falls back to a default Money instead of stopping
  // the receipt.
  const db::Money valor = db::Money::parseLocal(recibo.total.trimmed()).value_or(db::Money());
  // The words are formatted first and cut afterwards, so the limit of 250 holds for the text as
  // stored.
  const QString extenso = common::formatacampoalfa(common::escreveextenso(recibo.total.trimmed()), 0).left(250);
  const QDateTime data(dia->date(), QTime(0, 0));
  db::Transaction tx(bnc6.database());
  // The document's turn (the table's key), which the cash book's receipt
  // panel takes too: the second of two writers finds the first one's row.
  db::takeKeyTurn(bnc6, QStringLiteral("recibos"), {documento});
  // Counted after the turn is taken: read earlier, two stations could both find no row and both
  // insert.
  const bool existe =
      db::toInteger(bnc6.scalar(QStringLiteral("SELECT COUNT(*) FROM recibos WHERE documento = ?"), {documento})) > 0;
  if (existe)
    bnc6.execute(QStringLiteral("UPDATE recibos SET [valor extenso] = ?, referente = ?, obs = ?, data = ?, valor = ? "
                                "WHERE documento = ?"),
                 {extenso, common::formatacampoalfa(recibo.referente, 0), common::formatacampoalfa(recibo.obs, 0), data,
                  QVariant::fromValue(valor), documento});
  else
    bnc6.execute(QStringLiteral("INSERT INTO recibos ([valor extenso], documento, referente, obs, data, valor) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {extenso, documento, recibo.referente, recibo.obs, data, QVariant::fromValue(valor)});
  tx.commit();
}

// Applies the same test as gravaempresaimpressao does for empresa 2; the two must change together,
// or a company accepted here could be refused there.
bool coberturapreenchida(const db::Connection& bnc) {
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM COBERTURA"));
  if (rs.count() == 0) return false;
  rs.moveFirst();
  return !rs[0].isNull();
}

namespace {

// A column of the print lines and the company column that fills it. A null origem marks the
// address, whose source column is spelled ENDEREÇO in COBERTURA and ENDERECO in EMPRESA, so it is
// chosen when the statement is built.
struct Par {
  const char* destino;
  const char* origem;
};

// Issuing-company columns of the print lines and where each comes from.
constexpr Par kEmpresa[] = {{"NOME", "NOME"},         {"NATUREZA", "NATUREZA"},
                            {"ENDERECO1", nullptr},   {"BAIRRO1", "BAIRRO"},
                            {"CIDADE1", "CIDADE"},    {"CEP1", "CEP"},
                            {"TELEFONE", "TELEFONE"}, {"FAX1", "FAX"},
                            {"CGC1", "CGC"},          {"INSC ESTADUAL", "INSC ESTADUAL"}};
// The cover company's terms and increases besides.
constexpr const char* kTermos[] = {"LEGENDA",
                                   "VALIDADE DO ORCAMENTO",
                                   "CONDICOES DE PAGAMENTO",
                                   "PRAZO DE ENTREGA",
                                   "OBSERVAÇOES",
                                   "AUMENTAR NA PINTURA",
                                   "AUMENTAR NA RECARGA",
                                   "AUMENTAR NO TESTE",
                                   "AUMENTAR NA INSPEÇAO",
                                   "AUMENTAREM NOVOS",
                                   "AUMENTAR EM LIVRES"};
// Kept apart from the texts because they are written as numbers, and a null stays null instead of
// becoming an empty text.
constexpr const char* kNumeros[] = {"AUMENTAR A BASE DE TROCA", "AUMENTAR EM EXTRAS"};

}  // namespace

// Builds a single UPDATE from the column tables above, so a column is added by extending a table.
// False comes back before any write; true means the UPDATE ran, even if the quote had no staged
// line.
bool gravaempresaimpressao(const db::Connection& bnc, const db::Connection& bnc1, int empresa, const QString& orcamento) {
  const bool cobertura = empresa == 2;
  // Any empresa other than 2 means the company in hand, found by its CNPJ.
  db::RecordSet rs = cobertura
                         ? bnc.query(QStringLiteral("SELECT * FROM COBERTURA"))
                         : bnc.query(QStringLiteral("SELECT * FROM EMPRESA WHERE cgc = ?"), {common::empresa().cnpjempresa});
  if (rs.count() == 0) return false;
  rs.moveFirst();
  if (cobertura && rs[0].isNull()) return false;
  QStringList sets;
  QVariantList valores;
  // Adds a column to sets and its value to valores in the same call, because the placeholders are
  // matched by position. Adding to one list alone would shift every value after it.
  const auto texto = [&](const QString& destino, const QString& origem) {
    sets << u'[' + destino + QStringLiteral("] = ?");
    // A null source, or a box the first company's program left at 0, is
    // written as an empty text.
    const QString t = rs[origem].text();
    valores << (t.isNull() ? QStringLiteral("") : common::textodaempresa(t));
  };
  // The names go through fromUtf8 because some of them hold accented letters, such as
  // "OBSERVAÇOES" in the terms below.
  for (const Par& p : kEmpresa)
    texto(QString::fromUtf8(p.destino),
          p.origem ? QString::fromUtf8(p.origem) : (cobertura ? QStringLiteral("ENDEREÇO") : QStringLiteral("ENDERECO")));
  if (cobertura) {
    for (const char* c : kTermos) texto(QString::fromUtf8(c), QString::fromUtf8(c));
    for (const char* c : kNumeros) {
      sets << u'[' + QString::fromUtf8(c) + QStringLiteral("] = ?");
      const db::Value v = rs[QString::fromUtf8(c)];
      valores << (v.isNull() ? QVariant() : QVariant(db::toDouble(v.variant())));
    }
  }
  // Goes last, as the WHERE placeholder follows all those of the SET list.
  valores << orcamento;
  bnc1.execute(
      QStringLiteral("UPDATE [NOVA AVULSOS] SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ORCAMENTO = ?"),
      valores);
  return true;
}

}  // namespace sales

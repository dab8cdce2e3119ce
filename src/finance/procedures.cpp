/*
 * Supplies the bodies of the money area's stored procedures and binds them to their catalogs and
 * names. The cash flow body turns one register's movements into detail rows in PREFLUXO and one
 * row per day in FLUXO, carrying the balance forward. The totals take two steps over [TOTAIS
 * CONTAS]: one fills it per party from the staged titles, the next derives what is still owed.
 * Results pass between steps through these tables, so the order of calls matters.
 */
#include "finance/procedures.h"

#include <map>

#include "common/issuing_company.h"
#include "finance/cost_centre_record.h"
#include "finance/receivables_report_record.h"
#include "finance/slips_record.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/ui/clock.h"

namespace finance {
namespace {

using db::ColumnType;

// What a movement does to the balance: outflows and reversals take off,
// every other kind adds.
const QString kSinal = QStringLiteral("CASE WHEN [TIPO DE MOVIMENTO] = 'S' OR [TIPO DE MOVIMENTO] = 'T' THEN -1 ELSE 1 END");

// Appends to PREFLUXO and FLUXO without emptying them: a second run without LIMPA_PREFLUXO and
// LIMPA_FLUXO in between leaves the earlier rows beside the new ones.
void fluxocaixa(db::ProcedureCall& call) {
  const db::Connection& c = call.connection();
  const QDate inicio = call[0].toDate();
  const QDate fim = call[1].toDate();
  const qint64 caixa = call[2].toInt();
  // Dates carry times: the period runs to the end of its last day.
  const QDateTime de(inicio, QTime(0, 0));
  const QDateTime ate(fim.addDays(1), QTime(0, 0));

  // The register's movements of the company in hand.
  const db::SqlCondition f = common::empresa().filtrovarias();
  // The opening balance is the signed sum of what came before the first day: an entry of 100 and
  // an 'S' of 30 give 70. The filter's parameters go last because its text ends the statement.
  db::Money saldo = db::toMoney(
      c.scalar(QStringLiteral("SELECT SUM(VALOR * %1) FROM mestre.CAIXA WHERE caixa = ? AND [DATA MOVIMENTO] < ?%2").arg(kSinal, f.sql),
               db::Params{caixa, de} + f.params));

  db::RecordSet movimentos;
  movimentos.open(c,
                  QStringLiteral("SELECT CODIGO, [NOME DO DESTINO], [DATA MOVIMENTO], VALOR, [TIPO DE MOVIMENTO] "
                                 "FROM mestre.CAIXA WHERE caixa = ? AND [DATA MOVIMENTO] >= ? AND [DATA MOVIMENTO] < ?%1 "
                                 "ORDER BY [DATA MOVIMENTO], CODIGO")
                      .arg(f.sql),
                  db::Params{caixa, de, ate} + f.params);
  struct Dia {
    db::Money entradas, saidas;
  };
  // Kept in date order, which the running balance below depends on. A day without movements gets
  // no entry here and so no row in FLUXO.
  std::map<QDate, Dia> dias;
  for (movimentos.moveFirst(); !movimentos.eof(); movimentos.moveNext()) {
    const QDate dia = movimentos["DATA MOVIMENTO"].toDate();
    const db::Money valor = movimentos["VALOR"].toMoney();
    const QString tipo = movimentos["TIPO DE MOVIMENTO"].text().trimmed().toUpper();
    // Has to sort the kinds as kSinal does, or the opening balance and the period's days would
    // disagree.
    const bool saida = tipo == QLatin1String("S") || tipo == QLatin1String("T");
    c.execute(
        QStringLiteral("INSERT INTO PREFLUXO (CAIXA, DATA, DOCUMENTO, HISTORICO, ENTRADA, SAIDA) VALUES (?, ?, ?, ?, ?, ?)"),
        {caixa, dia, movimentos["CODIGO"].variant(), movimentos["NOME DO DESTINO"].variant(),
         QVariant::fromValue(saida ? db::Money() : valor), QVariant::fromValue(saida ? valor : db::Money())});
    (saida ? dias[dia].saidas : dias[dia].entradas) += valor;
  }
  for (const auto& [dia, totais] : dias) {
    const db::Money anterior = saldo;
    // With 70 carried in, 50 in and 20 out, the day's row shows 70 before and 100 after, and the
    // next day starts from 100.
    saldo = saldo + totais.entradas - totais.saidas;
    c.execute(
        QStringLiteral("INSERT INTO FLUXO (CAIXA, DATA, [SALDO ANTERIOR], ENTRADAS, SAIDAS, SALDO, [DATA INICIAL], [DATA FINAL]) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {caixa, dia, QVariant::fromValue(anterior), QVariant::fromValue(totais.entradas), QVariant::fromValue(totais.saidas),
         QVariant::fromValue(saldo), inicio, fim});
  }
}

// The staged titles of `tabela` totalled per party into [TOTAIS CONTAS]:
// how many, what they come to and what was paid of them, in money and by
// cheque.
db::ProcedureBody totais(const QString& tabela, const QString& parte, const QString& dinheiro) {
  // Captures by value: the body runs after totais has returned, when references to its arguments
  // would dangle.
  return [tabela, parte, dinheiro](db::ProcedureCall& call) {
    const db::Connection& c = call.connection();
    c.execute(QStringLiteral("DELETE FROM [TOTAIS CONTAS]"));
    // A sum with a null is null, so without COALESCE a title paid in cash alone would lose its
    // payment. Titles of 100 and 50 with 30 paid in cash and 20 by cheque give 2, 150 and 50.
    c.execute(QStringLiteral("INSERT INTO [TOTAIS CONTAS] ([CODIGO DO CEDENTE], QUANTIDADE, [VALOR TOTAL A PAGAR], [VALOR PAGO]) "
                             "SELECT %2, COUNT(*), SUM(COALESCE([VALOR TOTAL A PAGAR], 0)), "
                             "SUM(COALESCE(%3, 0) + COALESCE([VALOR PAGO  EM CHEQUE], 0)) FROM [%1] GROUP BY %2")
                  .arg(tabela, parte, dinheiro));
  };
}

// What each party still owes of its staged titles.
void saldos(db::ProcedureCall& call) {
  // Needs the totals filled first, as their insert leaves SALDO out; 150 due and 50 paid give 100.
  call.connection().execute(QStringLiteral("UPDATE [TOTAIS CONTAS] SET SALDO = [VALOR TOTAL A PAGAR] - [VALOR PAGO]"));
}

}  // namespace

void registerProcedures(db::ProcedureRegistry& r) {
  const QString mestre1 = QStringLiteral("mestre1");
  r.add(mestre1, QStringLiteral("LIMPA_FLUXO"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM FLUXO")); });
  r.add(mestre1, QStringLiteral("LIMPA_PREFLUXO"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM PREFLUXO")); });
  r.add(mestre1, QStringLiteral("fluxocaixa"),
        {{QStringLiteral("@datainicial"), ColumnType::Date},
         {QStringLiteral("@datafinal"), ColumnType::Date},
         {QStringLiteral("@caixa"), ColumnType::Int16}},
        fluxocaixa);
  // The payables reports' totals, in the staging catalog.
  const QString mestre2 = QStringLiteral("mestre2");
  r.add(mestre2, QStringLiteral("LIMPA_TOTAIS_DE_CONTAS"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM [TOTAIS CONTAS]")); });
  r.add(mestre2, QStringLiteral("TOTAIS_CONTAS_A_PAGAR"), {},
        totais(QStringLiteral("CONTAS PAGAR"), QStringLiteral("[CODIGO DO CEDENTE]"), QStringLiteral("[VALOR PAGO EM DINHEIRO]")));
  r.add(mestre2, QStringLiteral("TRANSPORTA_TOTAIS_PARA_CONTAS_A_PAGAR"), {}, saldos);
  // The receivables reports' totals, per client.
  r.add(mestre2, QStringLiteral("TOTAIS_CONTAS"), {},
        totais(QStringLiteral("CONTAS A RECEBER"), QStringLiteral("[CODIGO CLIENTE]"), QStringLiteral("[VALOR EM DINHEIRO]")));
  // The same body serves the payables: both kinds share [TOTAIS CONTAS], and filling it for one
  // wipes the other's totals.
  r.add(mestre2, QStringLiteral("TRANSPORTA_TOTAIS_PARA_CONTAS"), {}, saldos);
  registraprocedimentosreceber(r);
  registraprocedimentosboletos(r);
  // The clock is read when the procedure runs, not at registration, so a program left open past a
  // month's end takes the new month.
  r.add(mestre1, QStringLiteral("GERA_ORCAMENTO_PROXIMO_MES"), {},
        [](db::ProcedureCall& call) { copiamesanterior(call.connection(), ui::clock().today()); });
}

}  // namespace finance

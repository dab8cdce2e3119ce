/*
 * Fills QUANTIDADE DE PRODUCAO with grouped INSERT ... SELECT statements over NOVA HIDRO, so the
 * database does the counting. The seal summary is a single statement on bnc4; the production
 * summary inserts one set of rows per batch column, then goes back over the table to add purchase
 * data read through bnc. Both share the half-open period of limites and the count columns of
 * kContagens, whose order must match the column list of each INSERT. Neither empties the table
 * first, so rows already there stay.
 */
#include "workshop/production_summary_record.h"

#include <QDateTime>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace workshop {

namespace {

// The period's bounds as the statements compare them: from the first day's
// midnight to, not including, the midnight after the last day.
db::Params limites(const QDate& inicio, const QDate& fim) {
  // For 1 to 31 March the bounds are 1 March 00:00 and 1 April 00:00, so a unit stamped 31 March
  // 23:59 still counts. A valid date with an empty QTime becomes midnight.
  return {QDateTime(inicio, QTime()), QDateTime(fim.addDays(1), QTime())};
}

// Counts of the units with each service, for a grouped SELECT over n.
const QString kContagens = QStringLiteral(
    "SUM(CASE WHEN COALESCE(n.RECARGA, FALSE) THEN 1 ELSE 0 END), SUM(CASE WHEN COALESCE(n.[INSPEÇAO], FALSE) THEN 1 ELSE 0 "
    "END), SUM(CASE WHEN COALESCE(n.TESTE, FALSE) THEN 1 ELSE 0 END), SUM(CASE WHEN COALESCE(n.PINTURA, FALSE) THEN 1 ELSE 0 "
    "END), SUM(CASE WHEN COALESCE(n.DECAPAGEM, FALSE) THEN 1 ELSE 0 END), COUNT(*)");

}  // namespace

void resumoselos(const db::Connection& bnc4, const QDate& inicio, const QDate& fim) {
  bnc4.execute(QStringLiteral("INSERT INTO [QUANTIDADE DE PRODUCAO] ([ORDEM RETIRADA], [NUMERO DO CLIENTE], TIPO, RECARGAS, "
                              "INSPECOES, TESTES, PINTURAS, DECAPAGENS, TOTAL) SELECT n.[ORDEM RETIRADA], "
                              "MIN(n.[NUMERO DO CLIENTE]), n.TIPO, %1 FROM [NOVA HIDRO] n JOIN ORDEM o ON "
                              "n.[ORDEM RETIRADA] = o.[NUMERO RETIRADA] WHERE o.[DATA FINALIZACAO] >= ? AND "
                              "o.[DATA FINALIZACAO] < ? AND COALESCE(n.PRODUCAO, FALSE) = FALSE "
                              "GROUP BY n.[ORDEM RETIRADA], n.TIPO ORDER BY n.[ORDEM RETIRADA], n.TIPO")
                   .arg(kContagens),
               limites(inicio, fim));
}

// The inserts must run before the stock-out loop: the loop only completes rows it finds in the
// table and adds none. The single commit at the end covers both steps.
void resumoproducao(const db::Connection& bnc, const db::Connection& bnc4, const QDate& inicio, const QDate& fim) {
  db::Transaction tx(bnc4.database());
  // An item with both batches counts once under each; one with neither, nowhere.
  for (const char* lote : {"LOTE MP", "LOTE MP1"})
    bnc4.execute(QStringLiteral("INSERT INTO [QUANTIDADE DE PRODUCAO] (TIPO, CAPACIDADE, LOTE, RECARGAS, INSPECOES, TESTES, "
                                "PINTURAS, DECAPAGENS, TOTAL) SELECT n.TIPO, n.[CAPACIDADE NORMAL], n.[%1], %2 FROM "
                                "[NOVA HIDRO] n WHERE n.[DATA SAIDA] >= ? AND n.[DATA SAIDA] < ? AND "
                                "COALESCE(n.PRODUCAO, FALSE) = FALSE AND COALESCE(n.APROVADO, FALSE) = TRUE AND "
                                "COALESCE(n.[%1], '') <> '' GROUP BY n.TIPO, n.[CAPACIDADE NORMAL], n.[%1] "
                                "ORDER BY n.TIPO, n.[CAPACIDADE NORMAL], n.[%1]")
                     .arg(QString::fromLatin1(lote), kContagens),
                 limites(inicio, fim));

  // The raw material that left stock in the period, each movement summed
  // once, with the note and certificate of its batch.
  const db::RecordSet saidas =
      bnc.query(QStringLiteral(
                    "SELECT m.[CODIGO DO PRODUTO], m.tipo, m.EQUIPAMENTO, m.CAPACIDADE, m.LOTE, MIN(l.nota), MIN(l.certificado), "
                    "SUM(m.QUANTIDADE) FROM [MOVIMENTO ESTOQUE] m JOIN (SELECT [CODIGO DO PRODUTO] AS produto, LOTE AS lote, "
                    "MIN([NUMERO NOTA]) AS nota, MIN(CERTIFICADO) AS certificado FROM [LOTES DE MATERIAIS] "
                    "GROUP BY [CODIGO DO PRODUTO], LOTE) l ON l.produto = m.[CODIGO DO PRODUTO] AND l.lote = m.LOTE "
                    "WHERE m.[TIPO MOVIMENTO] = 'S' AND m.[DATA DO LANCAMENTO] >= ? AND m.[DATA DO LANCAMENTO] < ? "
                    "AND m.[CODIGO DO PRODUTO] LIKE 'MP%' GROUP BY m.[CODIGO DO PRODUTO], m.tipo, m.EQUIPAMENTO, "
                    "m.CAPACIDADE, m.LOTE, m.[NUMERO DA NOTA] ORDER BY m.[CODIGO DO PRODUTO], m.LOTE"),
                limites(inicio, fim));
  // The columns are read by position: 1 type, 3 capacity, 4 batch, 5 note, 6 certificate, 7 summed
  // quantity. A change to the SELECT list above has to be carried into these indexes.
  for (int i = 0; i < saidas.count(); ++i) {
    const QString tipo = db::toText(saidas.valueAt(i, 1));
    const QString capacidade = db::toText(saidas.valueAt(i, 3)).trimmed();
    const QString lote = db::toText(saidas.valueAt(i, 4));
    if (tipo.isEmpty() || lote.isEmpty() || capacidade.isEmpty()) continue;
    bool numero = false;
    const double valor = QString(capacidade).replace(u',', u'.').toDouble(&numero);
    if (!numero) continue;
    db::RecordSet linha =
        bnc4.query(QStringLiteral("SELECT * FROM [QUANTIDADE DE PRODUCAO] WHERE TIPO = ? AND CAPACIDADE = ? AND LOTE = ?"),
                   {tipo, valor, lote});
    // A batch drawn from stock without a counted unit of that type and capacity has no row to
    // complete.
    if (linha.count() == 0) continue;
    linha.moveFirst();
    linha.set(QStringLiteral("NOTA FISCAL"), saidas.valueAt(i, 5));
    linha.set(QStringLiteral("CERTIFICADO"), saidas.valueAt(i, 6));
    linha.set(QStringLiteral("QUANTIDADE"), saidas.valueAt(i, 7));
    linha.update();
  }
  tx.commit();
}

}  // namespace workshop

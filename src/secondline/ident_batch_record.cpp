/*
 * Numbers second-line batches and their entries, and builds the queries that count and list them.
 * Both numbering functions go through numeromostrado, which decides whose transaction the number
 * is read in. A number holds until the save only if the caller already has a transaction open.
 */
#include "secondline/ident_batch_record.h"

#include <functional>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace secondline {

namespace {

// A number as it is shown before its save: inside the caller's transaction
// when there is one, else in one of its own, undone at once, so that
// nothing is reserved.
qint64 numeromostrado(const db::Connection& bnc4, const std::function<qint64()>& numera) {
  if (bnc4.database().inTransaction()) return numera();
  // Never committed, so leaving the function rolls it back and frees the lock numera may have
  // taken.
  db::Transaction propria(bnc4.database());
  return numera();
}

}  // namespace

QString proximolotep1(const db::Connection& bnc4) {
  const qint64 n = numeromostrado(bnc4, [&bnc4] {
    // Locked before the highest number is read; otherwise two stations could read the same one.
    db::lockUntilCommit(bnc4.database(), QString::fromLatin1(kTravaLoteP1));
    return db::next_number(bnc4, QStringLiteral("ORDEM"), QStringLiteral("NUMERO RETIRADA"),
                           {QStringLiteral(" AND [producao p1] = TRUE"), {}}, db::Codes::AnyWidth);
  });
  return QString::number(n).rightJustified(12, u'0');
}

int proximaentrada(const db::Connection& bnc4, const QString& lote) {
  return int(numeromostrado(bnc4, [&] {
    return db::next_number(bnc4, QStringLiteral("NOVA HIDRO"), QStringLiteral("NUMERO"),
                           {QStringLiteral(" AND [ORDEM RETIRADA] = ? AND PRODUCAO = TRUE"), {lote}});
  }));
}

QString textoentrada(int numero) { return QString::number(numero).rightJustified(6, u'0'); }

int contacilindrosp1(const db::Connection& bnc4, const QString& lote) {
  // COUNT on a column passes over Nulls, so a row without a code is not counted.
  return int(db::toInteger(bnc4.scalar(
      QStringLiteral("SELECT COUNT([CODIGO EXTINTOR]) FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND PRODUCAO = TRUE"),
      {lote})));
}

Consulta consultaordensp1() {
  return {QStringLiteral("SELECT * FROM ORDEM WHERE [producao p1] = TRUE ORDER BY [NUMERO RETIRADA] DESC"), {}};
}

}  // namespace secondline

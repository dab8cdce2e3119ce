/*
 * Files one attachment row per mail and path in ANEXOS, and exposes that as the stored procedure
 * ANEXAEMAIL. The procedure's handler unpacks its arguments by position and passes them to
 * anexaemail, which checks for the row and inserts it inside one transaction.
 */
#include "mail/anexo_record.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"

namespace mail {

bool anexaemail(const db::Connection& c, const QString& idmail, const QString& anexo, const QString& nome, const QVariant& tipo,
                const QDateTime& dataemail) {
  // Cut once, so that the lookup and the stored column use the same text. If the full path were
  // compared, a 300-character one would not match its own 250-character row, and a repeat would be
  // filed again.
  const QString caminho = anexo.left(250);
  db::Transaction tx(c.database());
  // The attachment's turn: a second writer of the same attachment waits
  // here and then finds its row.
  if (!db::insertIfAbsent(c, QStringLiteral("ANEXOS"), {QStringLiteral("idmail = ? AND anexo = ?"), {idmail.left(50), caminho}},
                          {{QStringLiteral("idmail"), idmail.left(50)},
                           {QStringLiteral("nome"), nome.left(50)},
                           {QStringLiteral("anexo"), caminho},
                           {QStringLiteral("dataemail"), dataemail},
                           {QStringLiteral("tipo"), tipo}}))
    return false;
  tx.commit();
  return true;
}

void registerProcedures(db::ProcedureRegistry& registry) {
  registry.add(QStringLiteral("EMAILS"), QStringLiteral("ANEXAEMAIL"),
               {{QStringLiteral("@idmail"), db::ColumnType::Text, 50},
                {QStringLiteral("@anexo"), db::ColumnType::Text, 250},
                {QStringLiteral("@nome"), db::ColumnType::Text, 255},
                {QStringLiteral("@tipo"), db::ColumnType::Int16, 0},
                {QStringLiteral("@data"), db::ColumnType::DateTime, 0},
                {QStringLiteral("@remetente"), db::ColumnType::Text, 250}},
               [](db::ProcedureCall& call) {
                 // The indexes follow the parameter list above: 0 is @idmail and 4 is @data. The
                 // result is dropped, so a caller of the procedure is not told whether the row was
                 // new.
                 anexaemail(call.connection(), call[0].text(), call[1].text(), call[2].text(), call.value(3),
                            call.value(4).toDateTime());
               });
}

}  // namespace mail

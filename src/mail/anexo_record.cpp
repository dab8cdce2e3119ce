#include "mail/anexo_record.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"

namespace mail {

bool anexaemail(const db::Connection& c, const QString& idmail, const QString& anexo, const QString& nome, const QVariant& tipo,
                const QDateTime& dataemail) {
  const QString caminho = anexo.left(250);
  db::Transaction tx(c.database());
  // The mail's turn: a second writer of the same attachment waits here and
  // then finds its row.
  db::lockUntilCommit(c.database(), QStringLiteral("emails.anexos:") + idmail.left(50).toLower());
  if (c.query(QStringLiteral("SELECT idmail FROM ANEXOS WHERE idmail = ? AND anexo = ? LIMIT 1"), {idmail.left(50), caminho}).count())
    return false;
  c.execute(QStringLiteral("INSERT INTO ANEXOS (idmail, nome, anexo, dataemail, tipo) VALUES (?, ?, ?, ?, ?)"),
            {idmail.left(50), nome.left(50), caminho, dataemail, tipo});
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
                 anexaemail(call.connection(), call[0].text(), call[1].text(), call[2].text(), call.value(3),
                            call.value(4).toDateTime());
               });
}

}  // namespace mail

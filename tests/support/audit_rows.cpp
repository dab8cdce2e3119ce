/*
 * Runs one parameterised query on the logevento connection for the acao of the eventos rows whose
 * formulario equals the argument, and returns the texts as a list.
 */
#include "support/audit_rows.h"

#include "platform/db/connection.h"
#include "platform/db/record_set.h"

namespace testsupport {

QStringList acoesauditadas(const QString& formulario) {
  db::RecordSet rs = db::connections()
                         .get(QStringLiteral("logevento"))
                         .query(QStringLiteral("SELECT acao FROM eventos WHERE formulario = ?"), {formulario});
  QStringList l;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text();
  return l;
}

}  // namespace testsupport

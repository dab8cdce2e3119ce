/*
 * Reads the two file paths from the row the caller's record set stands on, and saves the XML path
 * back to that row.
 */
#include "fiscal/email_record.h"

#include "platform/db/record_set.h"

namespace fiscal {

ArquivosNfe learquivosnfe(const db::RecordSet& rs) {
  ArquivosNfe a;
  const db::Value xml = rs[QStringLiteral("xmlproc")];
  if (!xml.isNull()) a.xmlproc = xml.text();
  a.arqpdf = rs[QStringLiteral("arqpdf")].text();
  return a;
}

void gravaxmlproc(db::RecordSet& rs, const QString& caminho) {
  try {
    rs.set(QStringLiteral("xmlproc"), caminho);
    rs.update();
  } catch (...) {
    // The row is not left half edited.
    if (rs.editing()) rs.cancelUpdate();
    // The error goes on to the caller, who must know the path was not saved.
    throw;
  }
}

}  // namespace fiscal

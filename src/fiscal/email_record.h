#pragma once
// The files an authorised NF-e's header row names for its mail: the
// processed XML (xmlproc) and the DANFE's PDF (arqpdf), read from and
// written to the row the shared note recordset stands on.

#include <QString>
#include <optional>

namespace db {
class RecordSet;
}  // namespace db

namespace fiscal {

struct ArquivosNfe {
  std::optional<QString> xmlproc;  // none when the column is null
  QString arqpdf;                  // empty when null
};

// The row's xmlproc and arqpdf. Throws db::DbError when rs is closed or
// stands on no row.
ArquivosNfe learquivosnfe(const db::RecordSet& rs);

// Writes the path into the row's xmlproc, in place. Throws db::DbError
// when rs is closed, stands on no row or cannot be written.
void gravaxmlproc(db::RecordSet& rs, const QString& caminho);

}  // namespace fiscal

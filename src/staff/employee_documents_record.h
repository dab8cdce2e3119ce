#pragma once
// An employee's linked documents: the consensus records of party kind 6
// whose file still exists, each file kept in the employee's own folder of
// the documents folder.

#include <QDateTime>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace staff {

struct DocumentoFuncionario {
  QString nome{};
  qint64 tamanho = 0;
  QDateTime data{};
  bool word = false;  // a Word document; any other kind shows as a sheet
};

// The employee's documents whose file exists, the newest record first.
QList<DocumentoFuncionario> documentosdofuncionario(const db::Connection& bnc6, qint64 codigo);
// The file of the document named nome in the employee's folder; "" when the
// name is not one plain file name.
QString arquivodofuncionario(qint64 codigo, const QString& nome);
// Deletes that file when it is a regular file inside the employee's
// folder; its consensus record stays.
bool excluidocumentodofuncionario(qint64 codigo, const QString& nome);

}  // namespace staff

#pragma once
// The attachment rows of archived mail ([ANEXOS], catalog EMAILS) that the
// mailbox import records for every attachment it saves, and the stored
// procedure ANEXAEMAIL that does it.

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
class ProcedureRegistry;
}  // namespace db

namespace mail {

// Records the attachment `anexo` (its path, at most 250 characters) of the
// mail `idmail` under the name `nome` (cut to 50), with the mail's date and
// the party kind, unless that mail already has a row for that path. True
// when a row was added.
bool anexaemail(const db::Connection& c, const QString& idmail, const QString& anexo, const QString& nome, const QVariant& tipo,
                const QDateTime& dataemail);

// ANEXAEMAIL (catalog EMAILS): the mail's entry id, the path, the name, the
// party kind, the mail's date and its sender (not kept), as anexaemail.
void registerProcedures(db::ProcedureRegistry& registry);

}  // namespace mail

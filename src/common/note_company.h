#pragma once
// The company of a document stored without one. An installation starts
// with one company, and while it has one the notes, their lines and their
// receivables are stored without a CNPJ; once a second company exists
// every note names its own. A row without a CNPJ is therefore the first
// company's: the company of the lowest `id` in EMPRESA, the one the
// installation was made with. The readers that pair a note with its lines
// (or a line with its note) count a side without a CNPJ as that company's
// (mesmaempresa); the schema update stamps that company on the old notes
// and lines once there are two (fiscal/note_company_record.h).

#include <QString>

#include "platform/db/sql_condition.h"

namespace db {
class Connection;
class Database;
}

namespace common {

// The CNPJ of the first company (EMPRESA's lowest id with a CNPJ); empty
// when there is none, or when the catalog holds no company register. The
// statement, for a reader of the database itself.
QString primeiraempresa(const db::Connection& bnc);
QString primeiraempresa(db::Database& d, const QString& catalogo);
const QString& consultaprimeiraempresa();

// The condition (it begins with " AND") that the row's company, in the
// column `coluna` (an SQL expression: "[cnpj]", "n.[cnpj]"), is `cnpj`: a
// row without one (empty or NULL) counting as the first company's
// `primeira`. The house's one rule of whose a row is: every company filter
// is this condition (IssuingCompany::filtrocnpj).
db::SqlCondition daempresa(const QString& cnpj, const QString& primeira, const QString& coluna = QStringLiteral("[cnpj]"));
// The same for a company a road is given by its CNPJ (a stored procedure's
// argument, a file's company), the first company being the installation's
// (IssuingCompany::cnpjprimeira).
db::SqlCondition filtrodocnpj(const QString& cnpj, const QString& coluna = QStringLiteral("[cnpj]"));

// The condition (it begins with " AND") that the row's `coluna` names the
// company `cnpjdooutro` of the document it goes with (a note's header for
// its line, a line for its note): an empty or NULL CNPJ, on either side,
// counting as the first company's `primeira`.
db::SqlCondition mesmaempresa(const QString& cnpjdooutro, const QString& primeira, const QString& coluna = QStringLiteral("cnpj"));

// The company a document being saved names, taken until the transaction
// ends (a key share of its row in the company register, on the
// connection's catalog, on the server): the company's deletion waits for
// the save and then finds the document. `cnpj` empty is a document stored
// without one, the first company's by the house rule: that company's row
// is taken. False, inside the caller's transaction, when no company holds
// the CNPJ (deleted since it was chosen) or when the first company was
// deleted while the save waited for it; true for an empty CNPJ in a
// register without a company, and in a database without the register.
// Throws db::DbError.
bool tomaempresa(const db::Connection& bnc, const QString& cnpj);

}  // namespace common

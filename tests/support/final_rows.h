#pragma once
// A test's own raw statements over rows the database keeps final (a lot a
// stock movement names, a write-off, a paid title): emptying tables
// between the cases of one test runs under a named undo of the test
// support, as the program's own removals of such rows run under theirs.

#include <QStringList>

namespace db {
class Connection;
}

namespace testsupport {

// Deletes every row of the tables (named as the connection names them:
// "[LOTES DE MATERIAIS]", "mestre3.PECAS"), in one transaction under the
// named undo "teste: tabelas esvaziadas".
void esvazia(const db::Connection& c, const QStringList& tabelas);

}  // namespace testsupport

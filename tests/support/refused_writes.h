#pragma once
// A table that refuses to be written, on either backend: the fault a test
// injects to show what a save or a copy does when the database says no.

#include <QString>
#include <QStringList>

namespace db {
class Database;
}

namespace testsupport {

// From now on every statement of those kinds on the table fails, the
// trigger raising `texto` (on SQLite, one trigger per kind, named
// "recusa <KIND> <table in lower case>").
void recusaescrita(db::Database& d, const QString& catalogo, const QString& tabela,
                   const QStringList& eventos = {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")},
                   const QString& texto = QStringLiteral("recusado"));

}  // namespace testsupport

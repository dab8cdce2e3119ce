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

// What a message shown over a refused write must never show, named; empty
// when it shows none of it: the server's or the driver's own text, English,
// a bare number, or an error's number ("b Erro: -2147217900 Na linha: 0",
// "Erro na Linha: 0 Erro: -2147217873") without what failed in the words
// the layer gives the refusal.
QString defeitodoaviso(const QString& mensagem);

}  // namespace testsupport

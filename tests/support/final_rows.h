#pragma once
// Fixtures that write rows no road writes so: a title made paid by hand, a
// deposited cheque's amount rewritten, paid rows deleted to start again,
// or rows as an earlier version stored them. They pass the database's
// final-row rule (platform/db/named_undo.h) under the test support's own
// named undo, recorded as any other; nothing else in a test does. And what
// a named undo let go, for the tests of the roads that take one.

#include <functional>

#include "platform/db/database.h"
#include "platform/db/named_undo.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"

namespace testsupport {

// Runs `escreve` in one transaction under the named undo "apoio dos testes".
inline void escrevefinais(db::Database& d, const std::function<void()>& escreve) {
  db::Transaction tx(d);
  db::NamedUndo desfaz(d, QStringLiteral("apoio dos testes"));
  escreve();
  tx.commit();
}

// How many final rows of the table the named undo `desfazer` let go
// (deleted or rewritten), as the deletions table of the catalog records them.
inline int desfeitas(db::Database& d, const QString& catalogo, const QString& tabela, const QString& desfazer) {
  const db::TableDef registro = db::deletionsTable(d.backend(), catalogo);
  return d.selectNative(QStringLiteral("SELECT COUNT(*) FROM %1.%2 WHERE tabela = ? AND desfazer = ?")
                            .arg(db::quoteIdentifier(registro.catalog), db::quoteIdentifier(registro.name)),
                        {tabela.toLower(), desfazer})
      .values.at(0)
      .toInt();
}

}  // namespace testsupport

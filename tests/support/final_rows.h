#pragma once
// A test's own raw statements over rows the database keeps final (a lot a
// stock movement names, a write-off, a paid title, an authorised note):
// emptying tables between the cases of one test, a title made paid by
// hand, rows as an earlier version stored them. They pass the database's
// final-row rule (platform/db/named_undo.h) under a named undo of the test
// support, recorded as any other; nothing else in a test does. And what a
// named undo let go, for the tests of the roads that take one.

#include <QStringList>
#include <functional>

#include "platform/db/database.h"
#include "platform/db/named_undo.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"

namespace db {
class Connection;
}

namespace testsupport {

// Deletes every row of the tables (named as the connection names them:
// "[LOTES DE MATERIAIS]", "mestre3.PECAS"), in one transaction under the
// named undo "teste: tabelas esvaziadas".
void esvazia(const db::Connection& c, const QStringList& tabelas);

// Whether the database refuses the statement as a write over a final row
// (anything written, or another refusal, is false).
bool recusadafinal(const db::Connection& c, const QString& sql, const db::Params& p = {});

// Runs `escreve` in one transaction under the named undo "apoio dos testes".
inline void escrevefinais(db::Database& d, const std::function<void()>& escreve) {
  db::Transaction tx(d);
  db::NamedUndo desfaz(d, QStringLiteral("apoio dos testes"));
  escreve();
  tx.commit();
}

// Runs `escreve` in one transaction under the named undo "teste: linhas de
// uma versão anterior": rows as an earlier version stored them, which may
// name a row that is not there (a client's salesman no salesman holds),
// as no road of this version writes them.
inline void comoantes(db::Database& d, const std::function<void()>& escreve) {
  db::Transaction tx(d);
  db::NamedUndo antes(d, QStringLiteral("teste: linhas de uma versão anterior"));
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

#pragma once
// Creates the catalogs and tables the schema declares, and adds the tables
// and columns a later version declares. Existing rows are never touched,
// but for delivered rows a later version revised (TableDef::revisions):
// reference rows go only into a table that has none, and seed rows into an
// existing table only where it says how to tell them apart
// (TableDef::seedMatch).

#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/schema.h"

namespace db {

// Objects the server needs before any catalog (PostgreSQL: the schema
// "ext" with citext, pg_trgm and the portable functions). Nothing on SQLite.
void prepareServer(Database& db);

// Creates missing catalogs, then every missing table and column of them,
// then fills their reference data (fillReferenceData).
void install(Database& db, const Schema& schema, const QStringList& catalogs);
// The same, running `beforeUniqueKeys` and `afterUniqueKeys` inside the
// tables' transaction (see installTables).
void install(Database& db, const Schema& schema, const QStringList& catalogs, const std::function<void()>& beforeUniqueKeys,
             const std::function<void()>& afterUniqueKeys = {});
// Only the given tables (tests create only what they use), with their
// seed rows but without their reference data.
void installTables(Database& db, const std::vector<const TableDef*>& tables);
// The same in its order, in one transaction: the tables, their new
// columns and their plain indexes; the deletions tables, the version and
// the final-row triggers; then `beforeUniqueKeys` (the schema update's
// data steps, which the plain indexes serve), alone under the named undo
// "atualização da estrutura"; then each unique index not made yet, after
// the rows stored twice under it are merged by the table's rule (twins.h),
// which deletes no final row; then `afterUniqueKeys` (the steps that read
// one row per key), under the same named undo; then the revised and the
// missing seed rows.
void installTables(Database& db, const std::vector<const TableDef*>& tables, const std::function<void()>& beforeUniqueKeys,
                   const std::function<void()>& afterUniqueKeys = {});
// Adds to an existing table the seed rows it lacks, each told apart by the
// values of its seedMatch columns; a table that declares none is left.
void addMissingSeedRows(Database& db, const TableDef& table);
// Gives each of the tables that declares reference data and holds no row
// its rows, each table in one transaction; a table with rows is left alone.
void fillReferenceData(Database& db, const std::vector<const TableDef*>& tables);

bool tableExists(Database& db, const QString& catalog, const QString& table);
// On the server, has it learn anew what the table's columns hold, after a
// step filled or changed a column it reads by: a plan made from what the
// server knew of an empty column may read every row for each look-up. The
// embedded database plans by its indexes alone.
void refreshPlannerStats(Database& db, const QString& catalog, const QString& table);
// The lower-case names of the columns the table has in the database.
QSet<QString> existingColumns(Database& db, const TableDef& table);
// Inserts the rows, each with a value per column named, in multi-row
// statements; a row of another width is refused before it is sent.
void insertRows(Database& db, const TableDef& table, const QStringList& columns, const std::vector<QVariantList>& rows);
// Writes into each row of the table whose `keyColumn` (a column of its own,
// or its hidden key) holds a row's first value that row's other values, one
// per column named, in multi-row statements: what a statement per row
// writes, at the cost of a few. The columns' types are the table's in the
// database. A key no row holds writes nothing; a key twice in `rows` takes
// one of them.
void updateRows(Database& db, const QString& catalog, const QString& table, const QString& keyColumn, const QStringList& columns,
                const std::vector<QVariantList>& rows);

}  // namespace db

#pragma once
// Creates the catalogs and tables the schema declares, and adds the tables
// and columns a later version declares. Existing rows are never touched;
// a table declared seeded when empty gets its reference rows when found
// without any row.

#include <QStringList>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/schema.h"

namespace db {

// Objects the server needs before any catalog (PostgreSQL: the schema
// "ext" with citext and the portable functions). Nothing on SQLite.
void prepareServer(Database& db);

// Creates missing catalogs, then every missing table and column of them.
void install(Database& db, const Schema& schema, const QStringList& catalogs);
// Only the given tables (tests create only what they use).
void installTables(Database& db, const std::vector<const TableDef*>& tables);

bool tableExists(Database& db, const QString& catalog, const QString& table);

}  // namespace db

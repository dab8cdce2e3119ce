#pragma once
// The one check of a named row's deletion (schema.h, Naming): inside the
// deleting transaction, the row is taken (a row lock on the server, which
// waits for every station whose write names it to end), then each table
// that names it is looked at again.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "platform/db/row_version.h"

namespace db {

class Database;
struct Naming;
struct TableDef;

// The name of the first table whose rows still name the row of
// catalog.table that holds `row`'s values (the columns the namings name,
// as many as it gives), or empty when nothing does: the caller refuses the
// deletion with its own message, or deletes. Rows deleted with it
// (Naming::deletedWith) are not asked. Throws outside a transaction.
QString namingOf(Database& d, const QString& catalog, const QString& table, const ColumnValues& row);

// Values rows of a naming table hold that no row of the table they name
// holds any more (an earlier version deleted a product its movements
// name): never deleted, but listed for a user, at most `limit` values a
// naming, each with how many naming rows hold it.
struct BrokenName {
  const TableDef* named = nullptr;
  const Naming* naming = nullptr;
  QStringList values;  // the naming row's values, in the naming's column order
  qint64 rows = 0;
};
std::vector<BrokenName> brokenNames(Database& d, const std::vector<const TableDef*>& tables, int limit = 50);

}  // namespace db

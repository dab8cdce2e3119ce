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
#include "platform/db/sql_condition.h"

namespace db {

class Database;
struct Naming;
struct TableDef;

// Whether the statement (a SELECT of the dialect on the catalog) finds a
// row, read by the tables' indexes whatever plan the server keeps for it:
// on the server it runs with sequential reads of a table set aside, so the
// plan kept for a statement asked first of values that many rows hold
// does not read a whole table for a value no row holds. The deletion
// checks ask by it.
bool anyRow(Database& d, const QString& catalog, const QString& sql, const Params& params);

// The names of the tables whose rows still name the row of catalog.table
// that holds `row`'s values (the columns the namings name, as many as it
// gives), in the order the table declares them, or none when nothing
// does: the caller refuses the deletion with its own message, or deletes.
// Rows deleted with it (Naming::deletedWith) are not asked. Throws
// outside a transaction.
QStringList namingsOf(Database& d, const QString& catalog, const QString& table, const ColumnValues& row);

// The tables a row about to be written to catalog.table names (its
// Naming declarations in the other tables) with values no row of theirs
// holds: inside the writing transaction each named row found is taken
// until it ends (a key share on the server, which waits for a station
// deleting it), so what is found stays. The values of `row` name by the
// columns it gives (a naming whose columns it lacks, or holds empty, is
// not asked); a naming the writing road frees (free_naming.h) is not
// asked either. The caller refuses in its own
// words and writes nothing, which the database would refuse (schema.h,
// Naming). Throws outside a transaction.
std::vector<const TableDef*> missingNames(Database& d, const QString& catalog, const QString& table, const ColumnValues& row);

// The rows of catalog.table that `where` picks (a condition over its
// columns, bound values) and that its final rule keeps (final by their own
// condition or their owner's, or kept in part: schema.h, FinalRule), each
// named by the values of its first natural key less its company column,
// else of its row key (those not empty, joined by "/"), in the row key's
// order; read
// locked until the transaction ends, so a payment made meanwhile is seen,
// or waits. None for a table that keeps none. Throws outside a
// transaction.
QStringList keptRows(Database& d, const QString& catalog, const QString& table, const SqlCondition& where);

// The same of the rows deleted with the row of catalog.table that holds
// `row`'s values (its Naming::deletedWith tables), table by table, those
// that keep none left out: a deletion that finds one is refused whole,
// naming them, and deletes nothing (the database refuses the final rows'
// deletion anyway).
struct KeptRows {
  const TableDef* table = nullptr;
  QStringList rows;
};
std::vector<KeptRows> keptRowsDeletedWith(Database& d, const QString& catalog, const QString& table, const ColumnValues& row);

// Values rows of a naming table hold that no row of the table they name
// holds any more (an earlier version deleted a product its movements
// name): never deleted, but listed for a user, at most `limit` values a
// naming, each with how many naming rows hold it: of the namings that
// keep the named row, or with Namings::All of those deleted with it too
// (a line whose header is gone).
struct BrokenName {
  const TableDef* named = nullptr;
  const Naming* naming = nullptr;
  QStringList values;  // the naming row's values, in the naming's column order
  qint64 rows = 0;
};
enum class Namings { Keeping, All };
std::vector<BrokenName> brokenNames(Database& d, const std::vector<const TableDef*>& tables, int limit = 50,
                                    Namings which = Namings::Keeping);

}  // namespace db

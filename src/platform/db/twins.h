#pragma once
// Rows an earlier version stored twice under a key a table now declares
// unique (schema.h, Twins): the merge that lets the key's index be made,
// and the twins no rule could decide, which stay marked (TwinColumn) until
// a user decides them.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "platform/db/schema.h"

namespace db {

class Database;

// Whether the table has the twin column in the database.
bool hasTwinColumn(Database& db, const TableDef& t);

// Merges the twins under the table's unique index over `columns` by its
// rule, in the transaction in hand: true when some stay marked, and the
// index is to be made with the twin column (twinIndexSql).
bool mergeTwins(Database& db, const TableDef& t, const QStringList& columns, const Twins& rule);

// The unique index over `columns` with the twin column after them, under
// the index's own name (uniqueIndexName); skipped where it exists.
QString twinIndexSql(Backend backend, const TableDef& t, const QStringList& columns);

// Rows of one key value of a table, one of them at least marked as a twin:
// what a user is shown to decide.
struct TwinGroup {
  const TableDef* table = nullptr;
  size_t index = 0;       // the unique index, by position
  QStringList key;        // the key's values, as text
  QStringList columns;    // the columns shown of each row: what the rule compared
  struct Row {
    QVariant rowKey;      // the row's key (PostgreSQL's physical row, as text, for a table keyed by several columns)
    bool marked = false;  // a twin beside the row the merge kept
    bool final = false;   // kept by the table's rule, final or in part (paid, paid in part, used...)
    QStringList values;   // one per column shown
  };
  std::vector<Row> rows;  // the kept row first, then the twins in the order stored
};
// The table's groups of twins, in the order of their keys.
std::vector<TwinGroup> markedTwins(Database& db, const TableDef& t);

// A user's decision over a group: the row goes (a final one under the named
// undo "gêmea decidida pelo usuário", which records it), what named it by
// the table's rule (its children, `carry`) moving to the row of the group
// that stays unmarked; a row left alone loses its mark. Runs in a
// transaction of its own, in which the group is read again: false, with
// nothing changed, when the row is no longer among its twins.
bool dropTwin(Database& db, const TwinGroup& group, size_t row);

}  // namespace db

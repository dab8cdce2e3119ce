#pragma once
// Rows a form loads, lets the user edit and writes back: a save writes the
// columns its user changed since the load, and only while nobody changed
// those columns or deleted the row meanwhile. A change meanwhile to other
// columns (another station's, or this station's through another road: a
// counter, a stock quantity, a flag) is kept and not asked about.
//
// A table declared versioned (TableBuilder::versioned) carries a hidden
// version that every change of a row moves on, with who wrote it and when:
// a record set's write back sets it (record_set.h), the table's trigger
// does for any other UPDATE (schema.h, versionTriggerSql). Its deletions
// are recorded by row key with who deleted each row and when
// (deletionsTable), so that a save finding its row deleted tells by whom.
//
// The form keeps the LoadedRow of what it shows: the version and each
// column's value as the screen took it. Its record's save hands the columns
// it would write with the screen's values and opens the row again inside
// its transaction with openForSave (or, writing with statements of its
// own, claims it with claimRow): the row stays locked until the
// transaction ends. The save writes the columns the claim keeps (those the
// user changed) when none of them was changed meanwhile; otherwise it
// writes nothing and hands the RowClaim back. The user may reload, or save
// again on purpose with the claim's `current` as the row loaded: over the
// other writer's change to those columns, or a deleted row created again
// (current is then no stored row).
//
// A key the screen holds without having read its row (ScreenRow::forSave)
// is saved as a new row: written only while no row has it, and told
// (Unread) when one does, nothing written.
//
// A save that hands no columns (the older form of openForSave and
// claimRow) compares the whole row's version, as does any column the
// LoadedRow holds no value of.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/sql_condition.h"

namespace db {

class Connection;
class RecordSet;

// A column a save would write, with the value it would write (the
// screen's, as the record converts it for the column).
struct ColumnValue {
  QString name;
  QVariant value;
};
using ColumnValues = std::vector<ColumnValue>;

// The row as a form loaded it.
struct LoadedRow {
  LoadedRow() = default;
  LoadedRow(bool s, qint64 v, QHash<QString, QVariant> taken = {}) : stored(s), version(v), values(std::move(taken)) {}

  bool stored = false;  // a stored row; false: a new one, not on file yet
  // Not stored: a key the screen holds but never looked up (put in its box
  // by a pick or typed and saved at once), so that whether a row has it is
  // not known; false: looked up and none found, opened as new.
  bool unread = false;
  qint64 version = 0;
  // Each column's value as the screen took it, by lower-case name.
  QHash<QString, QVariant> values;
  // What a box shows in place of the value taken, where it shows other
  // than it (a default shown for NULL: a counter shown as 1), by
  // lower-case name: while the box shows it, the column is no change of
  // its user's.
  QHash<QString, QVariant> shown;

  // The row of a key the screen never looked up.
  static LoadedRow unreadKey() {
    LoadedRow r;
    r.unread = true;
    return r;
  }

  // The same row at the same version (the values aside).
  bool operator==(const LoadedRow& o) const { return stored == o.stored && version == o.version; }
  // The value the screen took of `column` (any case); nothing when not taken.
  std::optional<QVariant> value(const QString& column) const;
  // The screen now holds `value` in `column`: a write of the same screen
  // by other means, so that it is no change of its user's at the next save.
  void take(const QString& column, const QVariant& value);
  // The box of `column` shows `value` for the value taken (as the save
  // hands it, or as its text): saved still showing it, the column is
  // unchanged.
  void shows(const QString& column, const QVariant& value);
  // What the box of `column` showed when loaded: what shows() gave, else
  // the value taken; nothing when not taken.
  std::optional<QVariant> shownValue(const QString& column) const;
};

// The row rs stands on (no stored row when it stands on none), with every
// column rs read. Throws err::CommandError when rs did not read the
// version (a table not declared versioned, a column list without it).
LoadedRow loadedRow(const RecordSet& rs);
// The row of `table` (in the key's catalog) that `where` picks, read
// whole: read before (or with) the values the form shows, so that a
// change made between the two reads counts as a change.
LoadedRow loadedRow(const Connection& conn, const QString& table, const SqlCondition& where);

// The row a screen shows: the key it loaded (or opened as a new row) and
// that row as read.
struct ScreenRow {
  QString key;
  LoadedRow row;

  void loaded(const QString& k, const LoadedRow& r) {
    key = k;
    row = r;
  }
  void opened(const QString& k) { loaded(k, {}); }
  // What a save of key `k` writes only over: the row loaded (none when
  // opened as new); for another key (put in the box without being looked
  // up) a key unread, so that the save writes only a row that does not
  // exist yet; nothing to check for an empty key (numbered by the save).
  std::optional<LoadedRow> forSave(const QString& k) const {
    if (k.isEmpty()) return std::nullopt;
    if (k != key) return LoadedRow::unreadKey();
    return row;
  }
};

// What a save found of the row it loaded.
struct RowClaim {
  enum class State {
    Free,     // the save writes `writes`
    Changed,  // another write since the load changed a column the user changed too (or created the row meanwhile in place of a new one)
    Deleted,  // deleted since it was loaded
    Unread,   // the key names a stored row the screen never loaded (LoadedRow::unread)
  };
  State state = State::Free;
  // Changed: who wrote it last, as their set names them; Deleted: who
  // deleted it, as the deletion was recorded ("" when unknown).
  QString writer;
  QDateTime writtenAt;         // Changed, Deleted: when, by the server's clock (null when unknown)
  bool byThisStation = false;  // Changed, Deleted: that writer is the saving set's own (another road of the same station)
  QStringList columns;        // Changed: the columns both changed, as the save named them (empty: the whole row)
  // Free: the columns the save writes, those its user changed since the
  // load (every one handed for a row not stored). A save that handed no
  // columns writes what it writes.
  ColumnValues writes;
  // Changed: the row loaded, with the columns both changed as they stand
  // and the current version: saved again from it, the save writes the
  // user's columns over the other change and leaves the rest as it stands.
  // Unread: that stored row, as it stands: saved again from it, the save
  // writes the screen's columns that differ from it.
  // Deleted: no stored row. Free: the row loaded, at the version it stands
  // at now (after claimRow's own move).
  LoadedRow current;

  bool free() const { return state == State::Free; }
  // Free: whether the save writes this column (any case).
  bool writesColumn(const QString& column) const;
  // Free, once written: the row as the screen holds it, `now` being the row
  // read after the save: the row loaded with the columns written replaced by
  // what was written, at now's version (a row new on screen: `now`). A
  // screen that shows the row again as read takes `now` instead.
  LoadedRow saved(const LoadedRow& now) const;
};

// Inside the save's transaction: opens rs on `select` (a SELECT * of the
// row to write, from a versioned table) with its rows locked until the
// transaction ends, and tells what the save may write of `screen`, the
// columns it would write. rs stands on its first row, if any.
//
// `relied`: columns whose loaded values the save's outcome rests on
// though its user left them as loaded (a settlement rests on the amount
// and the due date it settles): one changed meanwhile is a change of the
// user's columns too (Changed, named among `columns`), so that nothing is
// written over a figure the user has not seen.
RowClaim openForSave(RecordSet& rs, const Connection& conn, const QString& select, const Params& params,
                     const LoadedRow& loaded, const ColumnValues& screen, const QStringList& relied = {});
// The same for a save that writes the whole row: free only while the row
// is still at the version loaded.
RowClaim openForSave(RecordSet& rs, const Connection& conn, const QString& select, const Params& params,
                     const LoadedRow& loaded);

// What a save puts into the row rs stands on (rs.addNew() first where it
// holds none), given what it may write: the claim's writes, and what it
// takes from the row itself as rs holds it. False to write nothing (a
// refusal of the save's own).
using RowWriter = std::function<bool(RecordSet& rs, const RowClaim& claim)>;

// openForSave, the save's `write` and the record set's write back in one,
// inside the save's transaction, for a save that reads nothing of the row
// but through rs in `write`. A stored row the screen loaded whole is not
// read first: rs stands on it as loaded, and one UPDATE writes it while the
// columns written and `relied` still hold their loaded values, whatever
// else changed meanwhile, and reads it back. Only when that finds no such
// row (or `write` refuses or writes nothing) is the row opened as
// openForSave opens it, to tell what became of it or, free all the same,
// to write it from the row as it stands: `write` may run twice. A new row
// is opened so at once. Returns the claim; Free: rs stands on the row as
// written (as it stands, when nothing was written), the claim's current at
// the version written.
RowClaim saveRow(RecordSet& rs, const Connection& conn, const QString& select, const Params& params, const LoadedRow& loaded,
                 const ColumnValues& screen, const RowWriter& write, const QStringList& relied = {});

// For a save that writes the row with statements of its own, inside its
// transaction and before them: when the save may write (as openForSave
// tells of `screen`), moves the row's version on with this set's writer
// (locking it until the transaction ends); otherwise changes nothing and
// tells what became of it. The save then writes only the claim's `writes`.
RowClaim claimRow(const Connection& conn, const QString& table, const SqlCondition& where, const LoadedRow& loaded,
                  const ColumnValues& screen, const QStringList& relied = {});
// The same for a save that writes the whole row.
RowClaim claimRow(const Connection& conn, const QString& table, const SqlCondition& where, const LoadedRow& loaded);

// For a save that finds the row to write with statements of its own: when
// `loaded` is a key the screen never read (LoadedRow::unread) and `where`
// picks a stored row, the Unread claim to hand back, nothing to write (the
// row locked until the transaction ends); nothing otherwise.
std::optional<RowClaim> claimUnread(const Connection& conn, const QString& table, const SqlCondition& where,
                                    const std::optional<LoadedRow>& loaded);

// A key's turn among stations. A claim (openForSave, claimRow, claimUnread,
// saveRow) that finds no row for its key takes that key's turn and reads
// again before it tells the save it may insert: a station saving the same
// new key meanwhile waits for it, then finds its row (the claim's Changed:
// created meanwhile). The turn is named by the table, in the key's
// catalog, and the key's values, compared without regard to case; it lasts
// until the transaction ends (PostgreSQL: an advisory lock; SQLite: the
// write transaction already keeps every other writer out). Claims and
// turns run inside a transaction: outside one they throw a CommandError.
//
// For a road that looks a row up by key with statements of its own and
// inserts it when absent: the turn, taken inside the transaction before
// the look-up. A road that deletes an owner's lines and writes them again
// takes the owner's turn (its table and key) first.
void takeKeyTurn(const Connection& conn, const QString& table, const Params& keyValues);
// A look-up that inserts when it finds nothing holds only a key the table
// declares: `key` (a condition over `table` in the key's catalog) compares
// each column of the table's key or of one of its unique indexes with a
// value, and nothing else. Otherwise throws a CommandError naming the table
// and the columns: a table whose rows repeat would take two inserts of one
// key by two stations, or a key the road forgot, without a word.
void holdsLookedUpKey(const Connection& conn, const QString& table, const SqlCondition& key);
// The turn of `key` (a condition over `table` in the key's catalog, its
// values being the key's), the look-up and the INSERT of `row` in one:
// true when it inserted, false when a row had the key (nothing written).
// The key is held as holdsLookedUpKey holds it.
bool insertIfAbsent(const Connection& conn, const QString& table, const SqlCondition& key, const ColumnValues& row);

// The SET list of an UPDATE that writes `writes` ("[a] = ?, [b] = ?") with
// its values in the same order; empty for no writes.
struct SetClause {
  QString sql;
  Params params;
  bool empty() const { return sql.isEmpty(); }
};
SetClause setClause(const ColumnValues& writes);

// Free: puts the claim's writes into the row rs stands on first, or into a
// new row when rs holds none; the caller updates rs.
void setWrites(RecordSet& rs, const RowClaim& claim);

}  // namespace db

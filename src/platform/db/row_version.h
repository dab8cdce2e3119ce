#pragma once
// Rows a form loads, lets the user edit and writes back are written only
// when nobody changed or deleted them since they were loaded. A table
// declared versioned (TableBuilder::versioned) carries a hidden version
// that every change of a row moves on, with who wrote it and when: a
// record set's write back sets it (record_set.h), the table's trigger
// does for any other UPDATE (schema.h, versionTriggerSql). A save
// compares it with the version the form loaded.
//
// The form keeps the LoadedRow of what it shows. Its record's save opens
// the row again inside its transaction with openForSave (or, writing with
// statements of its own, claims it with claimRow): the row stays locked
// until the transaction ends, and the save writes only while it is still
// the row loaded. Otherwise it writes nothing and hands the RowClaim back;
// the user may reload, or save again on purpose with the claim's `current`
// as the row loaded: over the other station's change, or a deleted row
// created again (current is then no stored row).

#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/db/database.h"
#include "platform/db/sql_condition.h"

namespace db {

class Connection;
class RecordSet;

// The row as a form loaded it.
struct LoadedRow {
  bool stored = false;  // a stored row; false: a new one, not on file yet
  qint64 version = 0;
  bool operator==(const LoadedRow&) const = default;
};

// The row rs stands on (no stored row when it stands on none). Throws
// err::CommandError when rs did not read the version (a table not
// declared versioned, a column list without it).
LoadedRow loadedRow(const RecordSet& rs);
// The row of `table` (in the key's catalog) that `where` picks, read
// alone: read before the values the form shows, so that a change made
// between the two reads counts as a change.
LoadedRow loadedRow(const Connection& conn, const QString& table, const SqlCondition& where);

// The row as loaded after a write the same screen made to it by other
// means (rs reading the row written): rs's row when that write, by
// `writer`, was the only one since (one version on), else the row held,
// so that another station's write still counts at the next save.
LoadedRow followOwnWrite(const LoadedRow& held, const RecordSet& rs, const QString& writer);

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
  // opened as new); nothing to check for another key (typed and saved
  // without being looked up) or an empty one (numbered by the save).
  std::optional<LoadedRow> forSave(const QString& k) const {
    if (k.isEmpty() || k != key) return std::nullopt;
    return row;
  }
};

// What a save found of the row it loaded.
struct RowClaim {
  enum class State {
    Free,     // still the row loaded: the save writes
    Changed,  // another write since it was loaded (or a row created meanwhile in place of a new one)
    Deleted,  // deleted since it was loaded
  };
  State state = State::Free;
  QString writer;       // Changed: who wrote it last, as their set names them ("" when unknown)
  QDateTime writtenAt;  // Changed: when, by the server's clock (null when unknown)
  LoadedRow current;    // the row as it stands now
  bool free() const { return state == State::Free; }
};

// Inside the save's transaction: opens rs on `select` (a SELECT * of the
// row to write, from a versioned table) with its rows locked until the
// transaction ends, and tells whether it is still the row loaded. rs
// stands on its first row, if any.
RowClaim openForSave(RecordSet& rs, const Connection& conn, const QString& select, const Params& params,
                     const LoadedRow& loaded);

// For a save that writes the row with statements of its own, inside its
// transaction and before them: when the row that `where` picks is still the
// one loaded, moves its version on with this set's writer (locking it
// until the transaction ends); otherwise changes nothing and tells what
// became of it.
RowClaim claimRow(const Connection& conn, const QString& table, const SqlCondition& where, const LoadedRow& loaded);

}  // namespace db

#pragma once
// A look-up and insert that no index of the table can hold.

#include "platform/db/row_version.h"

namespace db {

// insertIfAbsent for a look-up that no index of the table can hold (a text
// of any length, rows a unique index lets repeat while a column is null):
// the key's turn alone keeps one row per look-up among the roads that take
// it, and the table states why its rows repeat.
bool insertUnderTurn(const Connection& conn, const QString& table, const SqlCondition& key, const ColumnValues& row);

}  // namespace db

#pragma once
// Backends and the logical column types every table is declared with.

#include <QString>

namespace db {

enum class Backend { Sqlite, Postgres };

enum class ColumnType { Text, Memo, Int16, Int32, Int64, Double, Money, Bool, Date, DateTime, Identity };

// How a column type reads back, for normalising values of either backend.
enum class ValueKind { Other, Money, Bool, DateTime };

}  // namespace db

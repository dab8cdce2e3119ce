#pragma once
// Backends and the logical column types every table is declared with.

#include <QString>

namespace db {

enum class Backend { Sqlite, Postgres };

enum class ColumnType { Text, Memo, Int16, Int32, Int64, Double, Money, Bool, Date, DateTime, Identity };

// How a column type reads back, for normalising values of either backend.
enum class ValueKind { Other, Money, Bool, DateTime };

// A name of a catalog's table or procedure as a key that matches without
// regard to case, for the registries that find them by name.
inline QString catalogNameKey(const QString& catalog, const QString& name) {
  return catalog.toCaseFolded() + u'\n' + name.toCaseFolded();
}

}  // namespace db

#pragma once
// Tables of one row (the settings, the coverage company, the general
// conditions, the service kinds' names): a last column `unica`, the same in
// every row, holds the table to its row by a unique index. Of rows an
// earlier version stored twice the first is kept, the one every reader
// takes; no other row names one.

#include <QString>

#include "platform/db/schema.h"

namespace db {
class Connection;
}

namespace common {

// Declares `unica` after the table's columns, and its key.
db::TableBuilder& linhaunica(db::TableBuilder& t);

// Inside the caller's transaction: the turn of the table's one row (its
// key's), which a writer that may add the row takes before it looks.
void vezdalinhaunica(const db::Connection& c, const QString& tabela);

}  // namespace common

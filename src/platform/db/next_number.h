#pragma once
// Numbers the original made with MAX()+1: taken inside the transaction that
// writes the new row, under a lock, so two stations never get the same one.

#include <QString>

#include "platform/db/sql_condition.h"

namespace db {

class Connection;

// MAX(column)+1 over the rows of `table` (in the key's catalog) that meet
// `where`; 1 when there are none. Must run inside a transaction; the lock
// is held until that transaction ends.
qint64 next_number(const Connection& conn, const QString& table, const QString& column, const SqlCondition& where = {});

}  // namespace db

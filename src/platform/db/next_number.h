#pragma once
// Numbers made as the highest in use plus one: taken inside the transaction
// that writes the new row, under a lock, so two stations never get the
// same one.

#include <QString>

#include "platform/db/sql_condition.h"

namespace db {

class Connection;

// The highest number in `column` of the rows of `table` (in the key's
// catalog) that meet `where`, plus one; 1 when there are none. A column
// the schema declares as text of width n holds codes: the highest number
// is taken among the codes of exactly n digits, and codes typed by hand
// with letters or of another width are passed over, so the number handed
// out is always free in its width. Must run inside a transaction; the lock
// is held until that transaction ends.
qint64 next_number(const Connection& conn, const QString& table, const QString& column, const SqlCondition& where = {});

}  // namespace db

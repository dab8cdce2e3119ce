#pragma once
// Numbers made as the highest in use plus one: taken inside the transaction
// that writes the new row, under a lock, so two stations never get the
// same one.

#include <QString>

#include "platform/db/sql_condition.h"

namespace db {

class Connection;

// Which codes of a text column count as numbers of the numbering.
enum class Codes {
  // Codes of exactly the column's declared width, made of digits alone.
  DeclaredWidth,
  // Codes made of digits alone of any width, compared by value: "9" is
  // below "000000000041", so a number typed by hand without its leading
  // zeros is still counted.
  AnyWidth,
};

// The highest number in `column` of the rows of `table` (in the key's
// catalog) that meet `where`, plus one; 1 when there are none. A column
// the schema declares as text of width n holds codes: the highest number
// is taken among the codes that `codes` counts, and codes typed by hand
// with letters (or, by default, of another width) are passed over, so the
// number handed out is always free in its width. Must run inside a
// transaction; the lock is held until that transaction ends.
qint64 next_number(const Connection& conn, const QString& table, const QString& column, const SqlCondition& where = {},
                   Codes codes = Codes::DeclaredWidth);

// The lock next_number takes on a numbering, for a save that must see a
// number still free before it writes a row under it: held until the
// caller's transaction ends.
void lock_numbering(const Connection& conn, const QString& table, const QString& column);

}  // namespace db

/*
 * Holds a table to one row through a constant, unique column.
 */
#include "common/one_row.h"

#include "platform/db/row_version.h"

namespace common {

db::TableBuilder& linhaunica(db::TableBuilder& t) {
  // The default must stay equal to the key {1} that vezdalinhaunica takes.
  return t.col(QStringLiteral("unica"), db::ColumnType::Int16)
      .notNull()
      .def(1)
      .unique({QStringLiteral("unica")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}});
}

void vezdalinhaunica(const db::Connection& c, const QString& tabela) { db::takeKeyTurn(c, tabela, {1}); }

}  // namespace common

#pragma once
// The seal register belongs to the seals area, which declares it: until
// then the order's tests install the columns the order reads.

#include "platform/db/schema.h"

namespace testworkshop {

inline void selosMinimos(db::Schema& s) {
  s.table(QStringLiteral("mestre5"), QStringLiteral("selos"))
      .col(QStringLiteral("numero selo"), db::ColumnType::Text, 18)
      .col(QStringLiteral("usado"), db::ColumnType::Bool)
      .col(QStringLiteral("os"), db::ColumnType::Text, 13)
      .col(QStringLiteral("danificado"), db::ColumnType::Bool)
      .key({QStringLiteral("numero selo")});
}

}  // namespace testworkshop

#include "staff/schema.h"

#include "platform/db/schema.h"

namespace staff {

using db::ColumnType;

void declareSchema(db::Schema& s) {
  // One row per region. Readers address the columns by position: the code
  // other registers store, its description, the key the routes link by.
  s.table(QStringLiteral("mestre4"), QStringLiteral("REGIOES"))
      .col(QStringLiteral("regiao"), ColumnType::Text, 15)
      .col(QStringLiteral("descricao"), ColumnType::Text, 50)
      .col(QStringLiteral("ID"), ColumnType::Identity);
}

}  // namespace staff

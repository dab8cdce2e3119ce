#include "reports/schema.h"

#include "platform/db/schema.h"

namespace reports {

using db::ColumnType;

void declareSchema(db::Schema& s) {
  // The choices each user made last for each template in the print dialog.
  s.table(QStringLiteral("mestre"), QStringLiteral("relatorios"))
      .col(QStringLiteral("usuario"), ColumnType::Text, 50)
      .col(QStringLiteral("relatorio"), ColumnType::Text, 100)
      .col(QStringLiteral("copias"), ColumnType::Text, 10)
      .col(QStringLiteral("folha"), ColumnType::Text, 100)
      .col(QStringLiteral("orientacao"), ColumnType::Int16)
      .col(QStringLiteral("destino"), ColumnType::Int16);
}

}  // namespace reports

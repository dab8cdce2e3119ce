#include "core/schema.h"

#include "core/schema_update.h"
#include "platform/db/schema.h"

namespace core {

using db::ColumnType;

void declareSchema(db::Schema& s) {
  declaraestrutura(s);
  // The service-invoice web-service provider of each municipality (IBGE
  // code), with its state and city, by which the note form finds the
  // company's municipality.
  s.table(QStringLiteral("mestre1"), QStringLiteral("webservices"))
      .col(QStringLiteral("municipio"), ColumnType::Int64)
      .col(QStringLiteral("webservices"), ColumnType::Text, 50)
      .col(QStringLiteral("ESTADO"), ColumnType::Text, 2)
      .col(QStringLiteral("CIDADE"), ColumnType::Text, 60);
  // The SIAFI code of each municipality, by name.
  s.table(QStringLiteral("mestre1"), QStringLiteral("siafi"))
      .col(QStringLiteral("nome"), ColumnType::Text, 60)
      .col(QStringLiteral("cod siafi"), ColumnType::Text, 10);
}

}  // namespace core

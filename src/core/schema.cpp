#include "core/schema.h"

#include "core/schema_update.h"
#include "platform/db/schema.h"

namespace core {

using db::ColumnType;

void declareSchema(db::Schema& s) {
  declaraestrutura(s);
  // The service-invoice web-service provider of each municipality (IBGE
  // code), one row each, with its state and city, by which the note form
  // finds the company's municipality. Filled outside the program.
  s.table(QStringLiteral("mestre1"), QStringLiteral("webservices"))
      .col(QStringLiteral("municipio"), ColumnType::Int64)
      .col(QStringLiteral("webservices"), ColumnType::Text, 50)
      .col(QStringLiteral("ESTADO"), ColumnType::Text, 2)
      .col(QStringLiteral("CIDADE"), ColumnType::Text, 60)
      // Rows stored twice keep the first, the one the readers took.
      .unique({QStringLiteral("municipio")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("reference data filled outside the program"))
      .shared(QStringLiteral("reference data every company uses"))
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));
  // The SIAFI code of each municipality, by name.
  s.table(QStringLiteral("mestre1"), QStringLiteral("siafi"))
      .col(QStringLiteral("nome"), ColumnType::Text, 60)
      .col(QStringLiteral("cod siafi"), ColumnType::Text, 10)
      .repeats(QStringLiteral("one row per municipality, found by a name that municipalities of two states may share"))
      .neverFinal(QStringLiteral("reference data filled outside the program"))
      .shared(QStringLiteral("reference data every company uses"))
      .namedByNothing(QStringLiteral("a row of settings: nothing holds its key"));
}

}  // namespace core

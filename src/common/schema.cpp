#include "common/schema.h"

#include "platform/db/schema.h"

namespace common {

using db::ColumnType;

void declareSchema(db::Schema& s) {
  // The captions of the program's screens, as the caption capture saw
  // them: one row per control, form and caption.
  s.table(QStringLiteral("mestre"), QStringLiteral("LINGUAGENS"))
      .col(QStringLiteral("CONTROLE"), ColumnType::Text, 100)
      .col(QStringLiteral("FORMULARIO"), ColumnType::Text, 100)
      .col(QStringLiteral("CAPTION"), ColumnType::Memo)
      .col(QStringLiteral("INDICE"), ColumnType::Text, 10)
      // Rows stored twice keep the first one seen.
      .unique({QStringLiteral("CONTROLE"), QStringLiteral("FORMULARIO"), QStringLiteral("CAPTION")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("captions gathered for translation, only ever added"))
      .shared(QStringLiteral("the program's own screens"))
      .namedByNothing(QStringLiteral("captions gathered for translation: nothing holds their key"));
}

}  // namespace common

#include "common/schema.h"

#include "platform/db/schema.h"

namespace common {

using db::ColumnType;

void declareSchema(db::Schema& s) {
  // The captions of the program's screens, as the caption capture saw them.
  s.table(QStringLiteral("mestre"), QStringLiteral("LINGUAGENS"))
      .col(QStringLiteral("CONTROLE"), ColumnType::Text, 100)
      .col(QStringLiteral("FORMULARIO"), ColumnType::Text, 100)
      .col(QStringLiteral("CAPTION"), ColumnType::Memo)
      .col(QStringLiteral("INDICE"), ColumnType::Text, 10);
}

}  // namespace common

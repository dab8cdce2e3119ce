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
      .col(QStringLiteral("destino"), ColumnType::Int16)
      // One row per user and template. Rows stored twice keep the first,
      // the one the dialog read and the runner rewrote.
      .unique({QStringLiteral("usuario"), QStringLiteral("relatorio")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("a user's last choices, rewritten at each print"))
      .shared(QStringLiteral("each user's own choices, the same for every company"))
      .namedByNothing(QStringLiteral("a row of settings or a user's choice: nothing holds its key"));
}

}  // namespace reports

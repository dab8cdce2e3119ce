#include "remote/schema.h"

#include "platform/db/schema.h"

namespace remote {

using db::ColumnType;

void declareSchema(db::Schema& s) {
  // The statistics of one salesperson's hand-held orders per day, as the
  // last print staged them (web_stats_record.h).
  s.table(QStringLiteral("ORCAMENTOS"), QStringLiteral("estatistica"))
      .col(QStringLiteral("data"), ColumnType::DateTime)
      .col(QStringLiteral("consultor"), ColumnType::Text, 20)
      .col(QStringLiteral("media"), ColumnType::Money)
      .col(QStringLiteral("quantidade"), ColumnType::Int32)
      .repeats(QStringLiteral("a staging table emptied and refilled for each print"))
      .neverFinal(QStringLiteral("a staging table emptied and refilled for each print"))
      .shared(QStringLiteral("a staging table of one print, which stages the company in hand's rows only"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
}

}  // namespace remote

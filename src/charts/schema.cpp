#include "charts/schema.h"

#include <QString>

#include "platform/db/schema.h"

namespace charts {

void declareSchema(db::Schema& s) {
  const QString mestre3 = QStringLiteral("mestre3");
  // The orders of the last hose-test chart, shared by the stations.
  s.copy(mestre3, QStringLiteral("ORDEM"), QStringLiteral("mestre4"));
  // The production summaries' counts, staged for resumo and resumo1.
  s.copy(mestre3, QStringLiteral("QUANTIDADE DE PRODUCAO"), QStringLiteral("mestre2"));
  // The orders once per number and line, staged for the unfinished-orders
  // report on their way to mestre2's ORDEM.
  const std::vector<db::ColumnDef> ordem = s.find(mestre3, QStringLiteral("ORDEM"))->columns;
  db::TableBuilder duplicados = s.table(QStringLiteral("mestre2"), QStringLiteral("DUPLICADOS"));
  for (const db::ColumnDef& c : ordem) duplicados.col(c.name, c.type, c.length);
  duplicados.repeats(QStringLiteral("a staging table emptied and refilled at each clean-up of the orders"))
      .neverFinal(QStringLiteral("a staging table emptied and refilled at each clean-up of the orders"))
      .shared(QStringLiteral("a staging table of the orders, which name no company"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
}

}  // namespace charts

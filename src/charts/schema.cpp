#include "charts/schema.h"

#include <QString>

#include "platform/db/schema.h"

namespace charts {

void declareSchema(db::Schema& s) {
  // The orders of the last hose-test chart, shared by the stations.
  s.copy(QStringLiteral("mestre3"), QStringLiteral("ORDEM"), QStringLiteral("mestre4"));
}

}  // namespace charts

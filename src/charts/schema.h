#pragma once
// Tables of the charts: the staging copy of the orders in mestre4 that
// the hose-test chart and its report read, and the staging tables of the
// production summaries and the unfinished-orders report in mestre2.

namespace db {
class Schema;
}

namespace charts {

// After the workshop's tables: the copies take the live tables' columns.
void declareSchema(db::Schema& schema);

}  // namespace charts

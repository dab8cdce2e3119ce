#pragma once
// Tables of the charts: the staging copy of the orders in mestre4 that
// the hose-test chart and its report read.

namespace db {
class Schema;
}

namespace charts {

// After the workshop's tables: the copy takes the live orders' columns.
void declareSchema(db::Schema& schema);

}  // namespace charts

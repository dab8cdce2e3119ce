#pragma once
// Tables of the fleet and staff: vehicles, drivers, assistants, regions,
// routes, the daily vehicle log, the delivery manifests and the employees.

namespace db {
class Schema;
}

namespace staff {

void declareSchema(db::Schema& schema);

}  // namespace staff

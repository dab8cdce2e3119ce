#pragma once
// Tables of the fleet and staff: the regions of the service territory.

namespace db {
class Schema;
}

namespace staff {

void declareSchema(db::Schema& schema);

}  // namespace staff

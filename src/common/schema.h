#pragma once
// Tables of the shared routines.

namespace db {
class Schema;
}

namespace common {

void declareSchema(db::Schema& schema);

}  // namespace common

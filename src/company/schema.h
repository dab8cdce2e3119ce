#pragma once
// Tables of the company settings.

namespace db {
class Schema;
}

namespace company {

void declareSchema(db::Schema& schema);

}  // namespace company

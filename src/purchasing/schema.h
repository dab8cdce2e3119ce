#pragma once
// Tables of purchasing: purchase notes and their items, stock batches,
// movements and write-offs, purchase orders and their items.

namespace db {
class Schema;
}

namespace purchasing {

void declareSchema(db::Schema& schema);

}  // namespace purchasing

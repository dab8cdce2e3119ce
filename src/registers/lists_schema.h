#pragma once
// Tables of the price and equipment lists kept per client and per post.

namespace db {
class Schema;
}  // namespace db

namespace registers {

void declareListsSchema(db::Schema& schema);

}  // namespace registers

#pragma once
// Tables of sales: the logs of quotes and topic quotes sent, the products
// left on consignment, the counter sales, the sales commissions and the
// salesmen.

namespace db {
class Schema;
}

namespace sales {

void declareSchema(db::Schema& schema);

}  // namespace sales

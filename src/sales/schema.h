#pragma once
// Tables of sales: the log of quotes sent and the sales commissions.

namespace db {
class Schema;
}

namespace sales {

void declareSchema(db::Schema& schema);

}  // namespace sales

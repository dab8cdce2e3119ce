#pragma once
// Tables of sales: the log of quotes sent, the sales commissions and the
// salesmen.

namespace db {
class Schema;
}

namespace sales {

void declareSchema(db::Schema& schema);

}  // namespace sales

#pragma once
// Tables of the money area: cost centres, the cash-flow work tables,
// receivables, payables, the monthly cost budget and the cash book.

namespace db {
class Schema;
}

namespace finance {

void declareSchema(db::Schema& schema);

}  // namespace finance

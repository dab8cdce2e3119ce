#pragma once
// Tables of the money area: cost centres and the cash-flow work tables.

namespace db {
class Schema;
}

namespace finance {

void declareSchema(db::Schema& schema);

}  // namespace finance

#pragma once
// Reference tables the start-up reads (filled outside the program).

namespace db {
class Schema;
}

namespace core {

void declareSchema(db::Schema& schema);

}  // namespace core

#pragma once
// Tables of the report catalogue and printing.

namespace db {
class Schema;
}

namespace reports {

void declareSchema(db::Schema& schema);

}  // namespace reports

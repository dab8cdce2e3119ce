#pragma once
// Tables of the start-up: the reference tables it reads (filled outside
// the program) and the digest of the database structure.

namespace db {
class Schema;
}

namespace core {

void declareSchema(db::Schema& schema);

}  // namespace core

#pragma once
// Tables of the fiscal notes: the note headers of the three document
// families and the final item tables of saved notes.

namespace db {
class Schema;
}

namespace fiscal {

void declareSchema(db::Schema& schema);

}  // namespace fiscal

#pragma once
// Tables of the fiscal notes: the note headers of the three document
// families, the final item tables of saved notes, and the print tables
// the fiscal documents' templates read.

namespace db {
class Schema;
}

namespace fiscal {

void declareSchema(db::Schema& schema);

}  // namespace fiscal

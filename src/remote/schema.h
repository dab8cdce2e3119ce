#pragma once
// Tables of the order exchange in the program's own catalogs: the staging
// copy of the hand-held order statistics that the report "Estatistica"
// prints.

namespace db {
class Schema;
}

namespace remote {

void declareSchema(db::Schema& schema);

}  // namespace remote

#pragma once
// Tables of ships and liferafts: the clients' ships, their liferafts and
// service deadlines, the liferaft checklists and their back-page service
// lines, the ship service orders, with the report copies of ships and
// liferafts.

namespace db {
class Schema;
}

namespace marine {

void declareSchema(db::Schema& schema);

}  // namespace marine

#pragma once
// Tables of the workshop: withdrawal orders, their progress, their units of
// equipment, the material and the parts used, minimum-stock events, with
// their report staging copies, the seal register and its purchases.

namespace db {
class Schema;
}

namespace workshop {

void declareSchema(db::Schema& schema);

}  // namespace workshop

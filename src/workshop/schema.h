#pragma once
// Tables of the workshop: withdrawal orders, their progress, their units of
// equipment and the material used, with their report staging copies.

namespace db {
class Schema;
}

namespace workshop {

void declareSchema(db::Schema& schema);

}  // namespace workshop

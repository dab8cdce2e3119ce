#pragma once
// Tables of the report catalogue: the data sets and the register of their
// reports, with the reference rows they are installed with, and the work
// tables and staging copies its reports' staging fills. The staging copies
// follow their live tables, so this comes after the areas that own those.

namespace db {
class Schema;
}

namespace reports {

void declareCatalogueSchema(db::Schema& schema);

}  // namespace reports

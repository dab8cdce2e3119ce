#pragma once
// Tables of the registers: clients, products, services and their
// reference tables, suppliers.

namespace db {
class Schema;
}  // namespace db

namespace registers {

void declareSchema(db::Schema& schema);

}  // namespace registers

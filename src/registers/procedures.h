#pragma once
// The stored procedures of the registers.

namespace db {
class ProcedureRegistry;
}

namespace registers {

void registerProcedures(db::ProcedureRegistry& registry);

}  // namespace registers

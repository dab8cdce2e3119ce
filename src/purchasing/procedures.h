#pragma once
// The stored procedures of purchasing.

namespace db {
class ProcedureRegistry;
}

namespace purchasing {

// The stock groups' LIMPA_MATERIAS (stock_group_record.h).
void registerProcedures(db::ProcedureRegistry& registry);

}  // namespace purchasing

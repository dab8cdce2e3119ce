#pragma once
// The stored procedures of the users area: the audit report's staging.

namespace db {
class ProcedureRegistry;
}

namespace security {

void registerProcedures(db::ProcedureRegistry& registry);

}  // namespace security

#pragma once
// The stored procedures of the withdrawal order's certificate and papers.

namespace db {
class ProcedureRegistry;
}

namespace workshop {

void registerPaperProcedures(db::ProcedureRegistry& r);

}  // namespace workshop

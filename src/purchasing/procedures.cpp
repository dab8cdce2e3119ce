/*
 * Registers purchasing's stored procedures by handing the caller's registry to the stock groups'
 * registration.
 */
#include "purchasing/procedures.h"

#include "purchasing/stock_group_record.h"

namespace purchasing {

void registerProcedures(db::ProcedureRegistry& registry) { registerStockGroupProcedures(registry); }

}  // namespace purchasing

#include "registers/procedures.h"

#include "registers/cost_recalculation.h"
#include "registers/stock_record.h"

namespace registers {

void registerProcedures(db::ProcedureRegistry& registry) {
  registerCostProcedures(registry);
  registerStockProcedures(registry);
}

}  // namespace registers

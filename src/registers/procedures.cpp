#include "registers/procedures.h"

#include "registers/cost_recalculation.h"

namespace registers {

void registerProcedures(db::ProcedureRegistry& registry) { registerCostProcedures(registry); }

}  // namespace registers

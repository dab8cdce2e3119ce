// The quote form's online bank slips.
#include "sales/avulsos.h"

namespace sales {

void avulsos::CommandXPFree16_Click() {}

}  // namespace sales

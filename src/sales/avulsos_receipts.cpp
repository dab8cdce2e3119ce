// The quote form's receipts and cash panel.
#include "sales/avulsos.h"

namespace sales {

void avulsos::Command11_Click() {}

}  // namespace sales

/*
 * Holds one form method with an empty body; calling it adds nothing.
 */
#include "sales/avulsos2.h"

namespace sales {

void avulsos2::montadespesas(ui::FormBuilder&) {}

}  // namespace sales

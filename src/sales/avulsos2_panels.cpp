/*
 * Holds one form method that ignores its arguments and does nothing.
 */
#include "sales/avulsos2.h"

namespace sales {

void avulsos2::montafinalizacao(ui::FormBuilder&, QMenu*) {}

}  // namespace sales

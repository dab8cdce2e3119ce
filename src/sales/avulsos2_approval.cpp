/*
 * Holds two form methods with empty bodies; calling either changes nothing.
 */
#include "sales/avulsos2.h"

namespace sales {

void avulsos2::montaaprovacao(ui::FormBuilder&) {}

void avulsos2::apr_Click() {}

}  // namespace sales

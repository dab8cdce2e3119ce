// The quote form's initial approval into a work order.
#include "sales/avulsos.h"

namespace sales {

void avulsos::apr_Click() {}

}  // namespace sales

#include "sales/avulsos2.h"

namespace sales {

void avulsos2::finalapr_Click() {}

}  // namespace sales

// "Lançar P1": saving the cylinder in hand and the order's values.

#include "secondline/ident1.h"

namespace secondline {

void ident1::Ok_Click() {}
void ident1::sal_Click() { Ok_Click(); }

}  // namespace secondline

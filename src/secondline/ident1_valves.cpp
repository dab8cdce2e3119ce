// "Lançar P1": the valve batches and the powder inspection report.

#include "secondline/ident1.h"

namespace secondline {

void ident1::Text1_LostFocus(int) {}

}  // namespace secondline

// "Lançar P1": the derived dates and periods of the cylinder in hand.

#include "secondline/ident1.h"

namespace secondline {

void ident1::tm_Timer() {}

}  // namespace secondline

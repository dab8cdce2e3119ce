// "Lançar P1": leaving a box, the order's loading and counts, and the
// cylinder look-up on its number.

#include "secondline/ident1.h"

namespace secondline {

void ident1::t_LostFocus(int Index) {
  if (Index == 16) nconf_T16_LostFocus();
}

void ident1::atualizacontagem() {}

}  // namespace secondline

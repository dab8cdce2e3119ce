// "Lançar P1": the test-result boxes.

#include "secondline/ident1.h"

namespace secondline {

void ident1::m_LostFocus(int) {}

}  // namespace secondline

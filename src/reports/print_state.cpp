/*
 * Holds one shared Impressao, created on first use and reset in place.
 */
#include "reports/print_state.h"

namespace reports {

Impressao& impressao() {
  static Impressao i;
  return i;
}

void resetImpressao() { impressao() = Impressao{}; }

}  // namespace reports

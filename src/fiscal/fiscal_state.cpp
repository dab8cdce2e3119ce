/*
 * Keeps one process-wide state object, built on first use.
 */
#include "fiscal/fiscal_state.h"

namespace fiscal {

EstadoFiscal& estadofiscal() {
  static EstadoFiscal e;
  return e;
}

void resetEstadofiscal() { estadofiscal() = EstadoFiscal{}; }

}  // namespace fiscal

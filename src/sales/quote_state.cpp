/*
 * Holds one shared instance, built on first use.
 */
#include "sales/quote_state.h"

namespace sales {

EstadoOrcamentos& estado() {
  static EstadoOrcamentos e;
  return e;
}

// Assigns in place, so held references stay valid.
void resetEstado() { estado() = EstadoOrcamentos{}; }

}  // namespace sales

/*
 * Keeps one program-wide state object, built on first use and reset by assignment.
 */
#include "registers/registers_state.h"

namespace registers {

EstadoCadastros& estado() {
  static EstadoCadastros e;
  return e;
}

void resetEstado() { estado() = EstadoCadastros{}; }

}  // namespace registers

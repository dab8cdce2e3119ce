#pragma once
// Shared values of the registers that other forms read or write.

#include <QString>

namespace registers {

struct EstadoCadastros {
  // The municipality code picked last in the municipality picker (0 when
  // none was picked since the program started); the client register shows
  // it in an empty code box at its activation.
  double municipioescolhido = 0;
};

EstadoCadastros& estado();
void resetEstado();

}  // namespace registers

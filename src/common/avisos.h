#pragma once
// The notices a builder or a record leaves for the form that called it:
// code that asks nobody returns its refusals, width boxes and failed
// steps as values, and the form shows them, in the order they were met.

#include <QString>
#include <vector>

namespace common {

// One notice: its text, the box's style and title, and whether it is the
// platform's box (`caixa`) or the program's own message box.
struct Aviso {
  QString texto;
  int estilo = 48;
  QString titulo;
  bool caixa = false;
};

// The notices shown one after the other: the platform's box for a `caixa`
// notice, exibemensagem for any other.
void mostraavisos(const std::vector<Aviso>& avisos);

}  // namespace common

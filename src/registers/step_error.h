#pragma once
// The warning of a numbered step that failed: "Erro N na linha L - text",
// in the platform's box with the exclamation icon and the title titulomsg.

#include <QString>
#include <exception>

namespace registers {

void avisaerro(int passo, const std::exception& erro);

}  // namespace registers

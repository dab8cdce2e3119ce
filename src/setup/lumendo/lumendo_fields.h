#pragma once
// The field routines of the company-registration program.

#include <QString>

class QLineEdit;

namespace setup {

// Checks the CNPJ typed into `campo`: strips "/", "." and "-" (the field
// takes the stripped text), checks length, leading number and the two check
// digits, and returns the masked CNPJ; or shows "C.G.C Inválido??", gives
// the field the focus and returns an empty text.
QString conferecnpj(QLineEdit& campo);

}  // namespace setup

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

// A telephone typed without "-": ten or eleven digits are an area code and
// a number, "(11) 3333-4444" and "(11) 93333-4444"; anything else goes under
// the mask "@@@@-@@@@".
QString mascaratelefone(const QString& texto);

}  // namespace setup

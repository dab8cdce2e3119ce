#pragma once
// The federal tax numbers of parties: CPF (11 digits) and CNPJ (14
// characters), each ending in two check digits.

#include <QString>

namespace common {

// True when texto has exactly 11 characters and both check digits are
// right. A character that is not a digit counts as 0.
bool validacpf(const QString& texto);

// True when texto without ".", "/" and "-" is a valid CPF or a valid CNPJ.
// The letters of a CNPJ count the same in lower case as in capitals.
// Works in textoaux, indiceaux, digito1, digito2 and laco.
bool validacnpjcpf(const QString& texto);

// Writes texto back without ".", "/" and "-" and with its letters in
// capitals (an empty texto stays as it is) and returns it as
// "@@.@@@.@@@/@@@@-@@" when it is a valid CNPJ (exactly fourteen
// characters), else the empty text.
// Works in textoaux and indiceaux.
QString formatacnpj(QString& texto);

}  // namespace common

#pragma once
// A code box that keeps a code of a fixed number of characters, the width
// of the code's column: a character typed or pasted past it is not taken
// into the code, and the user is told so there and then, before anything
// is looked up or saved, instead of seeing the code cut without a word.

#include <QString>

class QLineEdit;

namespace registers {

// The box keeps `caixa`'s maximum length; `codigo` names the code in the
// message ("O Código do Produto").
void avisacodigolongo(QLineEdit& caixa, const QString& codigo);

}  // namespace registers

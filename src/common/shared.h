#pragma once
// Shared state of the shared routines: the message title and the scratch
// values the original kept program-wide.

#include <QString>

namespace common {

struct Shared {
  // Title of the program's messages: "Atenção", and after login
  // "Atencão : " followed by the user's name.
  QString titulomsg = QStringLiteral("Atenção");
};

Shared& shared();
// Back to the start values (tests).
void resetShared();

}  // namespace common

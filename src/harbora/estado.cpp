/*
 * Keeps the program-wide state in one object built on first use, beside the fixed catalog order.
 */
#include "harbora/estado.h"

namespace harbora {

Harbora& harbora() {
  static Harbora h;
  return h;
}

// Assigns into the same object, so references already taken from harbora() stay valid.
void resetHarbora() { harbora() = Harbora{}; }

const QStringList& catalogosdosistema() {
  static const QStringList nomes{QStringLiteral("MESTRE"),  QStringLiteral("MESTRE1"),    QStringLiteral("MESTRE2"),
                                 QStringLiteral("MESTRE3"), QStringLiteral("MESTRE4"),    QStringLiteral("MESTRE5"),
                                 QStringLiteral("ORCAMENTOS"), QStringLiteral("SENHAS"), QStringLiteral("EMAILS")};
  return nomes;
}

}  // namespace harbora

/*
 * Shows the user which step failed, with the error's number and text.
 */
#include "registers/step_error.h"

#include "common/shared.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"

namespace registers {

void avisaerro(int passo, const std::exception& erro) {
  // The cast gives null for other exceptions, which then show number 5 and their what(): "Erro 5
  // na linha 12 - text".
  const auto* numerado = dynamic_cast<const platform::NumberedError*>(&erro);
  ui::dialogs().msgBox(QStringLiteral("Erro %1 na linha %2 - %3")
                           .arg(numerado ? numerado->number() : 5)
                           .arg(passo)
                           .arg(numerado ? numerado->description() : QString::fromUtf8(erro.what())),
                       ui::vbExclamation, common::shared().titulomsg);
}

}  // namespace registers

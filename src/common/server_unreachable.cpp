/*
 * Shows a modal Retry/Cancel warning with the attempt number and returns the choice as a bool;
 * repeating the operation is left to the caller.
 */
#include "common/server_unreachable.h"

#include <QString>

#include "common/shared.h"
#include "platform/ui/dialogs.h"

namespace common {

bool servidornaoresponde(int tentativa) {
  const QString texto = QStringLiteral("O servidor de banco de dados não responde (tentativa %1).").arg(tentativa) + QChar(13) +
                        QStringLiteral("Verifique se o servidor está ligado e a rede funcionando.") + QChar(13) +
                        QStringLiteral("Repetir: tenta de novo. Cancelar: desiste desta operação; o que está na tela não se perde.");
  // Any answer other than Retry counts as giving up.
  return ui::dialogs().msgBox(texto, ui::vbRetryCancel | ui::vbExclamation, shared().titulomsg) == ui::vbRetry;
}

}  // namespace common

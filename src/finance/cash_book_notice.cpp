#include "finance/cash_book_notice.h"

#include "common/shared.h"
#include "platform/ui/dialogs.h"

namespace finance {

void avisacaixa(const QString& aviso) {
  if (!aviso.isEmpty()) ui::dialogs().msgBox(aviso, ui::vbExclamation | ui::vbOKOnly, common::shared().titulomsg);
}

}  // namespace finance

/*
 * Hands a draft to the composer through the form registry, filling its boxes before the window is
 * shown.
 */
#include "mail/rascunho.h"

#include "mail/frmmain.h"
#include "platform/ui/form_registry.h"

namespace mail {

void abrecompositor(const Rascunho& r) {
  const QString nome = QStringLiteral("FrmMain");
  if (!ui::forms().has(nome)) return;
  // The cast is unchecked: the form registered under this name must be a FrmMain.
  auto* compositor = static_cast<FrmMain*>(ui::forms().get(nome));
  if (!compositor) return;
  compositor->recebe(r);
  ui::forms().show(nome);
}

}  // namespace mail

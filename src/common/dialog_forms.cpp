/*
 * Ties each name to a factory, so the registry can build a dialog from its name alone; AvisoEspera
 * looks up "Encerra" with this exact spelling.
 */
#include "common/dialog_forms.h"

#include <memory>

#include "common/adj.h"
#include "common/encerra.h"
#include "common/leiame.h"
#include "platform/ui/form_registry.h"

namespace common {

void registerDialogForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("Encerra"), [] { return std::make_unique<Encerra>(); });
  registry.registerForm(QStringLiteral("leiame"), [] { return std::make_unique<leiame>(); });
  registry.registerForm(QStringLiteral("adj"), [] { return std::make_unique<adj>(); });
}

}  // namespace common

#include "marine/forms.h"

#include <memory>

#include "marine/balsasemnavios.h"
#include "marine/listaequip.h"
#include "marine/navios.h"
#include "marine/osnave.h"
#include "platform/ui/form_registry.h"

namespace marine {

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("Navios"), [] { return std::make_unique<Navios>(); });
  registry.registerForm(QStringLiteral("osnave"), [] { return std::make_unique<osnave>(); });
  registry.registerForm(QStringLiteral("Balsasemnavios"), [] { return std::make_unique<Balsasemnavios>(); });
  registry.registerForm(QStringLiteral("listaequip"), [] { return std::make_unique<listaequip>(); });
}

}  // namespace marine

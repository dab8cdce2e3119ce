#include "purchasing/forms.h"

#include <memory>

#include "platform/ui/form_registry.h"
#include "purchasing/baixas/baixas.h"
#include "purchasing/cgrafic/cgrafic.h"
#include "purchasing/nivel/nivel.h"

namespace purchasing {

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("baixas"), [] { return std::make_unique<baixas>(); });
  registry.registerForm(QStringLiteral("cgrafic"), [] { return std::make_unique<cgrafic>(); });
  registry.registerForm(QStringLiteral("nivel"), [] { return std::make_unique<nivel>(); });
}

}  // namespace purchasing

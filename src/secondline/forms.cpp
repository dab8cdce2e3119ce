#include "secondline/forms.h"

#include <memory>

#include "platform/ui/form_registry.h"
#include "secondline/avulso1.h"

namespace secondline {

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("avulso1"), [] { return std::make_unique<avulso1>(); });
}

}  // namespace secondline

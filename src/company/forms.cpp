#include "company/forms.h"

#include <memory>

#include "company/pegecnpj.h"
#include "platform/ui/form_registry.h"

namespace company {

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("pegecnpj"), [] { return std::make_unique<pegecnpj>(); });
}

}  // namespace company

#include "staff/forms.h"

#include <memory>

#include "platform/ui/form_registry.h"
#include "staff/abastec.h"

namespace staff {

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("abastec"), [] { return std::make_unique<abastec>(); });
}

}  // namespace staff

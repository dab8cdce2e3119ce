#include "remote/forms.h"

#include <memory>

#include "platform/ui/form_registry.h"
#include "remote/brow.h"

namespace remote {

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("brow"), [] { return std::make_unique<brow>(); });
}

}  // namespace remote

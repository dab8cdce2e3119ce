/*
 * Ties four form names to factories, so that each form object is built when its factory is called
 * and not at registration. The name for ident is the same one its constructor gives to
 * ui::FormBase.
 */
#include "secondline/forms.h"

#include <memory>

#include "platform/ui/form_registry.h"
#include "secondline/avulso1/avulso1.h"
#include "secondline/ident/ident.h"
#include "secondline/ident1/ident1.h"
#include "secondline/respon.h"

namespace secondline {

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("avulso1"), [] { return std::make_unique<avulso1>(); });
  registry.registerForm(QStringLiteral("ident"), [] { return std::make_unique<ident>(); });
  registry.registerForm(QStringLiteral("ident1"), [] { return std::make_unique<ident1>(); });
  registry.registerForm(QStringLiteral("respon"), [] { return std::make_unique<respon>(); });
}

}  // namespace secondline

/*
 * Ties the names of the company forms to factories that build a new widget on every call, leaving
 * construction until the registry asks for it.
 */
#include "company/forms.h"

#include <memory>

#include "company/alicotas.h"
#include "company/lumendo.h"
#include "company/multas/multas.h"
#include "company/pegecnpj.h"
#include "company/tarvendo.h"
#include "platform/ui/form_registry.h"

namespace company {

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("pegecnpj"), [] { return std::make_unique<pegecnpj>(); });
  registry.registerForm(QStringLiteral("Lumendo"), [] { return std::make_unique<Lumendo>(); });
  registry.registerForm(QStringLiteral("multas"), [] { return std::make_unique<multas>(); });
  registry.registerForm(QStringLiteral("alicotas"), [] { return std::make_unique<alicotas>(); });
  // The key is spelled with a capital while the class is not; the key is the registered name.
  registry.registerForm(QStringLiteral("Tarvendo"), [] { return std::make_unique<tarvendo>(); });
}

}  // namespace company

/*
 * Ties the name of each fiscal form to a factory, so the registry can build the form when asked;
 * registering constructs none, and each factory call returns a new form owned by its caller.
 */
#include "fiscal/forms.h"

#include <memory>

#include "fiscal/itemlista/itemlista.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/redf/arqredf.h"
#include "fiscal/sintegra/Gerador.h"
#include "platform/ui/form_registry.h"

namespace fiscal {

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("pedidos"), [] { return std::make_unique<pedidos>(); });
  registry.registerForm(QStringLiteral("itemlista"), [] { return std::make_unique<itemlista>(); });
  registry.registerForm(QStringLiteral("Gerador"), [] { return std::make_unique<Gerador>(); });
  registry.registerForm(QStringLiteral("arqredf"), [] { return std::make_unique<arqredf>(); });
}

}  // namespace fiscal

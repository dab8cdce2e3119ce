/*
 * Ties each form name to a function that builds the form, so that a form can be opened by name
 * without its caller including its class.
 */
#include "marine/forms.h"

#include <memory>

#include "marine/balsasemnavios.h"
#include "marine/egpan/egpan.h"
#include "marine/invoices/invoices.h"
#include "marine/listaequip/listaequip.h"
#include "marine/navios/navios.h"
#include "marine/nconf.h"
#include "marine/osnave.h"
#include "marine/servbalsas.h"
#include "marine/testept.h"
#include "platform/ui/form_registry.h"

namespace marine {

// Nothing is built here: each lambda makes a new form when it is called and hands over its
// ownership through the unique_ptr. The text is the key a form is asked for by, so renaming a
// class does not require changing it, but changing the text breaks whoever opens the form by it.
void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("Navios"), [] { return std::make_unique<Navios>(); });
  registry.registerForm(QStringLiteral("osnave"), [] { return std::make_unique<osnave>(); });
  registry.registerForm(QStringLiteral("Balsasemnavios"), [] { return std::make_unique<Balsasemnavios>(); });
  registry.registerForm(QStringLiteral("listaequip"), [] { return std::make_unique<listaequip>(); });
  registry.registerForm(QStringLiteral("invoices"), [] { return std::make_unique<invoices>(); });
  registry.registerForm(QStringLiteral("egpan"), [] { return std::make_unique<egpan>(); });
  registry.registerForm(QStringLiteral("testept"), [] { return std::make_unique<testept>(); });
  registry.registerForm(QStringLiteral("Nconf"), [] { return std::make_unique<Nconf>(); });
  registry.registerForm(QStringLiteral("servbalsas"), [] { return std::make_unique<servbalsas>(); });
}

}  // namespace marine

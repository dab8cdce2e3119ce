// The forms of the main window, by name.
#include <memory>

#include "platform/ui/form_registry.h"
#include "shell/abertura.h"
#include "shell/atalhos.h"
#include "shell/dicas.h"
#include "shell/inicio/inicio.h"
#include "shell/rapida.h"
#include "shell/suspend.h"

namespace shell {

// Hands the registry one factory for each form name. The lambdas capture nothing and build a new
// form each time they are called, with ownership passing to the caller through the unique_ptr.
void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("inicio"), [] { return std::make_unique<inicio>(); });
  // The main window's Form_Load looks up exactly this spelling, capital A included.
  registry.registerForm(QStringLiteral("Abertura"), [] { return std::make_unique<Abertura>(); });
  registry.registerForm(QStringLiteral("dicas"), [] { return std::make_unique<dicas>(); });
  registry.registerForm(QStringLiteral("atalhos"), [] { return std::make_unique<atalhos>(); });
  registry.registerForm(QStringLiteral("rapida"), [] { return std::make_unique<rapida>(); });
  registry.registerForm(QStringLiteral("suspend"), [] { return std::make_unique<suspend>(); });
}

}  // namespace shell

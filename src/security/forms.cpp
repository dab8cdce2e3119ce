/*
 * Ties form names to factories: each lambda builds a fresh form when the registry calls it, so
 * registering creates no window.
 */
#include "security/forms.h"

#include "platform/ui/form_registry.h"
#include "security/cadsenha.h"
#include "security/eventos.h"
#include "security/liberaalt.h"
#include "security/pesquisa.h"
#include "security/selecadmin.h"
#include "security/senhas.h"

namespace security {

// The names are plain strings, so a lookup has to use the spelling given here, such as EVENTOS in
// capitals beside senhas in lower case.
void registerForms(ui::FormRegistry& r) {
  r.registerForm(QStringLiteral("senhas"), [] { return std::make_unique<senhas>(); });
  r.registerForm(QStringLiteral("liberaalt"), [] { return std::make_unique<liberaalt>(); });
  r.registerForm(QStringLiteral("selecadmin"), [] { return std::make_unique<selecadmin>(); });
  r.registerForm(QStringLiteral("cadsenha"), [] { return std::make_unique<cadsenha>(); });
  r.registerForm(QStringLiteral("EVENTOS"), [] { return std::make_unique<EVENTOS>(); });
  r.registerForm(QStringLiteral("pesquisa"), [] { return std::make_unique<pesquisa>(); });
}

}  // namespace security

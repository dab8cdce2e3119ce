/*
 * Gives the form registry the sales area's forms, pairing each name with a small factory that
 * builds a new form object and hands its ownership to whoever calls it.
 */
#include "sales/forms.h"

#include <memory>

#include "platform/ui/form_registry.h"
#include "sales/analise/analise.h"
#include "sales/aprovados/aprovados.h"
#include "sales/avulsos/avulsos.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/balcao/balcao.h"
#include "sales/comisorc/comisorc.h"
#include "sales/observacoes.h"
#include "sales/orcamento/orcamento.h"
#include "sales/prodvendor.h"
#include "sales/vendedores/vendedores.h"

namespace sales {

// No form is built here: a form's constructor runs when its factory is called, so registering
// costs nothing on screen or in the database. The lambdas capture nothing and so depend on nothing
// that ends with this call. Each name is a literal apart from the class, so renaming a class
// leaves the name it is registered under as it was.
void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("Analise"), [] { return std::make_unique<Analise>(); });
  registry.registerForm(QStringLiteral("aprovados"), [] { return std::make_unique<aprovados>(); });
  registry.registerForm(QStringLiteral("avulsos"), [] { return std::make_unique<avulsos>(); });
  registry.registerForm(QStringLiteral("avulsos2"), [] { return std::make_unique<avulsos2>(); });
  registry.registerForm(QStringLiteral("balcao"), [] { return std::make_unique<balcao>(); });
  registry.registerForm(QStringLiteral("comisorc"), [] { return std::make_unique<comisorc>(); });
  registry.registerForm(QStringLiteral("orcamento"), [] { return std::make_unique<orcamento>(); });
  registry.registerForm(QStringLiteral("observacoes"), [] { return std::make_unique<observacoes>(); });
  registry.registerForm(QStringLiteral("prodvendor"), [] { return std::make_unique<prodvendor>(); });
  registry.registerForm(QStringLiteral("Vendedores"), [] { return std::make_unique<Vendedores>(); });
}

}  // namespace sales

/*
 * Hands the registry one factory for each purchasing form under a fixed name, so registering
 * constructs no form.
 */
#include "purchasing/forms.h"

#include <memory>

#include "platform/ui/form_registry.h"
#include "purchasing/baixas/baixas.h"
#include "purchasing/cgrafic/cgrafic.h"
#include "purchasing/devolucao.h"
#include "purchasing/nivel/nivel.h"
#include "purchasing/notascmp/notascmp.h"
#include "purchasing/pedidoscompra/pedidoscompra.h"

namespace purchasing {

// Each factory captures nothing and gives its caller a new form to own. The names used for
// devolucao and nivel are the ones their constructors pass to FormBase.
void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("baixas"), [] { return std::make_unique<baixas>(); });
  registry.registerForm(QStringLiteral("cgrafic"), [] { return std::make_unique<cgrafic>(); });
  registry.registerForm(QStringLiteral("devolucao"), [] { return std::make_unique<devolucao>(); });
  registry.registerForm(QStringLiteral("nivel"), [] { return std::make_unique<nivel>(); });
  registry.registerForm(QStringLiteral("notascmp"), [] { return std::make_unique<notascmp>(); });
  registry.registerForm(QStringLiteral("pedidoscompra"), [] { return std::make_unique<pedidoscompra>(); });
}

}  // namespace purchasing

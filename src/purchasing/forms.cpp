#include "purchasing/forms.h"

#include <memory>

#include "finance/least_form.h"
#include "platform/ui/form_registry.h"
#include "purchasing/baixas/baixas.h"
#include "purchasing/cgrafic/cgrafic.h"
#include "purchasing/devolucao.h"
#include "purchasing/nivel/nivel.h"
#include "purchasing/notascmp/notascmp.h"
#include "purchasing/pedidoscompra/pedidoscompra.h"

namespace purchasing {

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("baixas"), [] { return std::make_unique<baixas>(); });
  registry.registerForm(QStringLiteral("cgrafic"), [] { return std::make_unique<cgrafic>(); });
  registry.registerForm(QStringLiteral("devolucao"), [] { return std::make_unique<devolucao>(); });
  registry.registerForm(QStringLiteral("nivel"), [] { return std::make_unique<nivel>(); });
  registry.registerForm(QStringLiteral("notascmp"), [] { return std::make_unique<notascmp>(); });
  registry.registerForm(QStringLiteral("pedidoscompra"), [] { return std::make_unique<pedidoscompra>(); });
  // The REDF file form opens as its caption and "Sair" until the tax files
  // build its work.
  registry.registerForm(QStringLiteral("arqredf"), [] {
    return std::make_unique<finance::FormaMinima>(QStringLiteral("arqredf"),
                                                  QStringLiteral("Criar Arquivos REDF Notas fiscais Mod 1"));
  });
}

}  // namespace purchasing

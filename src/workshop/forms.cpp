#include "workshop/forms.h"

#include <memory>

#include "platform/ui/form_registry.h"
#include "workshop/AnexoP.h"
#include "workshop/andamento.h"
#include "workshop/editardocs.h"
#include "workshop/emprestimo.h"
#include "workshop/identifica.h"
#include "workshop/nr23.h"
#include "workshop/ordemretira.h"
#include "workshop/reclama.h"
#include "workshop/testemangueiras.h"

namespace workshop {

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("AnexoP"), [] { return std::make_unique<AnexoP>(); });
  registry.registerForm(QStringLiteral("andamento"), [] { return std::make_unique<andamento>(); });
  registry.registerForm(QStringLiteral("editardocs"), [] { return std::make_unique<editardocs>(); });
  registry.registerForm(QStringLiteral("emprestimo"), [] { return std::make_unique<emprestimo>(); });
  registry.registerForm(QStringLiteral("identifica"), [] { return std::make_unique<identifica>(); });
  registry.registerForm(QStringLiteral("nr23"), [] { return std::make_unique<nr23>(); });
  registry.registerForm(QStringLiteral("ordemretira"), [] { return std::make_unique<ordemretira>(); });
  registry.registerForm(QStringLiteral("reclama"), [] { return std::make_unique<reclama>(); });
  registry.registerForm(QStringLiteral("testemangueiras"), [] { return std::make_unique<testemangueiras>(); });
}

}  // namespace workshop

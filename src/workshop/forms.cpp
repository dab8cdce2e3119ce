#include "workshop/forms.h"

#include <memory>

#include "platform/ui/form_registry.h"
#include "workshop/consenso.h"
#include "workshop/editardocs.h"
#include "workshop/identifica.h"
#include "workshop/ordemretira.h"
#include "workshop/reclama.h"

namespace workshop {

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("consenso"), [] { return std::make_unique<consenso>(); });
  registry.registerForm(QStringLiteral("editardocs"), [] { return std::make_unique<editardocs>(); });
  registry.registerForm(QStringLiteral("identifica"), [] { return std::make_unique<identifica>(); });
  registry.registerForm(QStringLiteral("ordemretira"), [] { return std::make_unique<ordemretira>(); });
  registry.registerForm(QStringLiteral("reclama"), [] { return std::make_unique<reclama>(); });
}

}  // namespace workshop

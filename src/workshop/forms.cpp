#include "workshop/forms.h"

#include <memory>

#include "platform/ui/form_registry.h"
#include "workshop/aferirbalanca.h"
#include "workshop/avalifor.h"
#include "workshop/editardocs.h"
#include "workshop/identifica.h"
#include "workshop/ordemretira.h"
#include "workshop/reclama.h"
#include "workshop/selos.h"
#include "workshop/selosdani.h"

namespace workshop {

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("aferirbalanca"), [] { return std::make_unique<aferirbalanca>(); });
  registry.registerForm(QStringLiteral("avalifor"), [] { return std::make_unique<avalifor>(); });
  registry.registerForm(QStringLiteral("editardocs"), [] { return std::make_unique<editardocs>(); });
  registry.registerForm(QStringLiteral("identifica"), [] { return std::make_unique<identifica>(); });
  registry.registerForm(QStringLiteral("ordemretira"), [] { return std::make_unique<ordemretira>(); });
  registry.registerForm(QStringLiteral("reclama"), [] { return std::make_unique<reclama>(); });
  registry.registerForm(QStringLiteral("selos"), [] { return std::make_unique<selos>(); });
  registry.registerForm(QStringLiteral("selosdani"), [] { return std::make_unique<selosdani>(); });
}

}  // namespace workshop

#include "finance/forms.h"

#include <memory>

#include "finance/banco/banco.h"
#include "finance/custo/custo.h"
#include "finance/replan/replan.h"
#include "finance/selcusto.h"
#include "platform/ui/form_registry.h"

namespace finance {

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("banco"), [] { return std::make_unique<banco>(); });
  registry.registerForm(QStringLiteral("custo"), [] { return std::make_unique<custo>(); });
  registry.registerForm(QStringLiteral("replan"), [] { return std::make_unique<replan>(); });
  registry.registerForm(QStringLiteral("selcusto"), [] { return std::make_unique<selcusto>(); });
}

}  // namespace finance

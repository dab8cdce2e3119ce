#include "finance/forms.h"

#include <memory>

#include "finance/apagar/apagar.h"
#include "finance/baixar/baixar.h"
#include "finance/banco/banco.h"
#include "finance/caixa/caixa.h"
#include "finance/cheq/cheq.h"
#include "finance/cnab/cnab.h"
#include "finance/contasext/contasext.h"
#include "finance/contasr/contasr.h"
#include "finance/contfaixa/contfaixa.h"
#include "finance/custo/custo.h"
#include "finance/importcob/importcob.h"
#include "finance/replan/replan.h"
#include "finance/selcusto.h"
#include "platform/ui/form_registry.h"

namespace finance {

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("banco"), [] { return std::make_unique<banco>(); });
  registry.registerForm(QStringLiteral("caixa"), [] { return std::make_unique<caixa>(); });
  registry.registerForm(QStringLiteral("custo"), [] { return std::make_unique<custo>(); });
  registry.registerForm(QStringLiteral("cheq"), [] { return std::make_unique<cheq>(); });
  // The receivables screen, and the collection screens its menu opens.
  registry.registerForm(QStringLiteral("contasR"), [] { return std::make_unique<contasR>(); });
  registry.registerForm(QStringLiteral("cnab"), [] { return std::make_unique<cnab>(); });
  registry.registerForm(QStringLiteral("Importcob"), [] { return std::make_unique<Importcob>(); });
  // The settlement of receivables and payables, opened by both "Baixar
  // Contas" items with the mode they name.
  registry.registerForm(QStringLiteral("baixar"), [] { return std::make_unique<baixar>(); });
  registry.registerForm(QStringLiteral("replan"), [] { return std::make_unique<replan>(); });
  // The bank slips and trade bills staged from the receivables.
  registry.registerForm(QStringLiteral("contfaixa"), [] { return std::make_unique<contfaixa>(); });
  // The payables screen, and the recurring entries its menu opens.
  registry.registerForm(QStringLiteral("apagar"), [] { return std::make_unique<apagar>(); });
  registry.registerForm(QStringLiteral("contasext"), [] { return std::make_unique<contasext>(); });
  registry.registerForm(QStringLiteral("selcusto"), [] { return std::make_unique<selcusto>(); });
}

}  // namespace finance

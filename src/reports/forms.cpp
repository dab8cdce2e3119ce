/*
 * Makes the two report forms available by name and gives templates a barcode function that encodes
 * its argument's display text. It has to run before a form is requested by name or a template
 * calling that function is evaluated.
 */
#include "reports/forms.h"

#include "common/code128_text.h"
#include "platform/report/formula.h"
#include "platform/ui/form_registry.h"
#include "reports/nrelatorios/nrelatorios.h"
#include "reports/relatorios.h"

namespace reports {

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<Nrelatorios>(); });
  registry.registerForm(QStringLiteral("relatorios"), [] { return std::make_unique<relatorios>(); });
  // Templates draw Code 128 from data through the program's own encoder.
  report::registerFunction(QStringLiteral("geracodigo128"), 1, 1, [](const std::vector<report::Value>& a) {
    return report::Value::text(common::geracodigo128(a[0].display()));
  });
}

}  // namespace reports

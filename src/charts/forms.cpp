/*
 * Ties each chart window's name to a factory, so that the registry can create the window by name.
 */
#include "charts/forms.h"

#include <memory>

#include "charts/GRAFMANG.h"
#include "charts/consumograf.h"
#include "charts/gracusto.h"
#include "charts/grafic.h"
#include "charts/grafico.h"
#include "charts/grafvendas.h"
#include "platform/ui/form_registry.h"

namespace charts {

// Registering builds no window: each factory makes a new one when it is run and hands over its
// ownership. The lambdas capture nothing, so they do not depend on anything in this call.
void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("grafic"), [] { return std::make_unique<grafic>(); });
  registry.registerForm(QStringLiteral("grafico"), [] { return std::make_unique<grafico>(); });
  registry.registerForm(QStringLiteral("GRAFMANG"), [] { return std::make_unique<GRAFMANG>(); });
  registry.registerForm(QStringLiteral("consumograf"), [] { return std::make_unique<consumograf>(); });
  registry.registerForm(QStringLiteral("gracusto"), [] { return std::make_unique<gracusto>(); });
  registry.registerForm(QStringLiteral("grafvendas"), [] { return std::make_unique<grafvendas>(); });
}

}  // namespace charts

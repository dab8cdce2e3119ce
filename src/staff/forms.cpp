/*
 * Ties each form's name to a function that builds it, so that code holding the registry can open a
 * form without including its class.
 */
#include "staff/forms.h"

#include <memory>

#include "platform/ui/form_registry.h"
#include "staff/abastec.h"
#include "staff/cadajud.h"
#include "staff/cadfun.h"
#include "staff/motoristas.h"
#include "staff/regioes.h"
#include "staff/rotas.h"
#include "staff/treina.h"
#include "staff/veiculos.h"

namespace staff {

void registerForms(ui::FormRegistry& registry) {
  // The lambdas run when a form is asked for, not here, so registering builds no window; each call
  // makes a new form and hands its ownership to the caller.
  registry.registerForm(QStringLiteral("abastec"), [] { return std::make_unique<abastec>(); });
  registry.registerForm(QStringLiteral("veiculos"), [] { return std::make_unique<veiculos>(); });
  registry.registerForm(QStringLiteral("motoristas"), [] { return std::make_unique<motoristas>(); });
  registry.registerForm(QStringLiteral("cadajud"), [] { return std::make_unique<cadajud>(); });
  registry.registerForm(QStringLiteral("regioes"), [] { return std::make_unique<regioes>(); });
  registry.registerForm(QStringLiteral("Rotas"), [] { return std::make_unique<Rotas>(); });
  registry.registerForm(QStringLiteral("cadfun"), [] { return std::make_unique<cadfun>(); });
  registry.registerForm(QStringLiteral("treina"), [] { return std::make_unique<treina>(); });
}

}  // namespace staff

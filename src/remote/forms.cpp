/*
 * Ties three form names to factories; each call of a factory builds a new form and hands its
 * ownership to the caller, so registering constructs none.
 */
#include "remote/forms.h"

#include <memory>

#include "platform/ui/form_registry.h"
#include "remote/brow.h"
#include "remote/selecionar.h"
#include "remote/transfer.h"

namespace remote {

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("brow"), [] { return std::make_unique<brow>(); });
  registry.registerForm(QStringLiteral("transfer"), [] { return std::make_unique<transfer>(); });
  registry.registerForm(QStringLiteral("Selecionar"), [] { return std::make_unique<Selecionar>(); });
}

}  // namespace remote

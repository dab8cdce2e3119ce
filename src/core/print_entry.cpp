#include "core/print_entry.h"

#include "platform/ui/form_registry.h"

namespace core {

void imprimerelatorio() {
  ui::FormRegistry& forms = ui::forms();
  // The print dialog belongs to the reports area; it is opened by name.
  ui::FormBase* dialog = forms.get(QStringLiteral("Nrelatorios"));
  if (!dialog) return;
  dialog->setWindowTitle(QStringLiteral("Selecione a Impressora"));
  forms.show(QStringLiteral("Nrelatorios"), ui::ShowMode::Modal);
  forms.unload(QStringLiteral("Nrelatorios"));
}

}  // namespace core

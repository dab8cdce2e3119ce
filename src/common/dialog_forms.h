#pragma once
// The small dialogs of the shared routines that other forms show by name:
// "Encerra", "leiame" and "adj".

namespace ui {
class FormRegistry;
}

namespace common {

void registerDialogForms(ui::FormRegistry& registry);

}  // namespace common

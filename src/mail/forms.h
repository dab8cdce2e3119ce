#pragma once
// The forms of the mail area, by name.

namespace ui {
class FormRegistry;
}

namespace mail {

void registerForms(ui::FormRegistry& registry);

}  // namespace mail

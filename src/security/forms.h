#pragma once
// The forms of the users area, by name.

namespace ui {
class FormRegistry;
}

namespace security {

void registerForms(ui::FormRegistry& registry);

}  // namespace security

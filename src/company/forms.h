#pragma once
// The forms of the company settings, by name.

namespace ui {
class FormRegistry;
}

namespace company {

void registerForms(ui::FormRegistry& registry);

}  // namespace company

#pragma once
// The forms of the fiscal area.

namespace ui {
class FormRegistry;
}

namespace fiscal {

void registerForms(ui::FormRegistry& registry);

}  // namespace fiscal

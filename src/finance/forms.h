#pragma once
// The forms of the money area, by name.

namespace ui {
class FormRegistry;
}

namespace finance {

void registerForms(ui::FormRegistry& registry);

}  // namespace finance

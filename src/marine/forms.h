#pragma once
// The forms of ships and liferafts, registered by name.

namespace ui {
class FormRegistry;
}

namespace marine {

void registerForms(ui::FormRegistry& registry);

}  // namespace marine

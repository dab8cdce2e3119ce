#pragma once
// The forms of purchasing, by name.

namespace ui {
class FormRegistry;
}

namespace purchasing {

void registerForms(ui::FormRegistry& registry);

}  // namespace purchasing

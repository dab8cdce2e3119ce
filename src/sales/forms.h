#pragma once
// The forms of the sales area, by name.

namespace ui {
class FormRegistry;
}

namespace sales {

void registerForms(ui::FormRegistry& registry);

}  // namespace sales

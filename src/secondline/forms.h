#pragma once
// The forms of the second production line, by name.

namespace ui {
class FormRegistry;
}

namespace secondline {

void registerForms(ui::FormRegistry& registry);

}  // namespace secondline

#pragma once
// The forms of the workshop area, by name.

namespace ui {
class FormRegistry;
}

namespace workshop {

void registerForms(ui::FormRegistry& registry);

}  // namespace workshop

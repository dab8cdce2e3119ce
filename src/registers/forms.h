#pragma once
// The forms of the registers, by name.

namespace ui {
class FormRegistry;
}

namespace registers {

void registerForms(ui::FormRegistry& registry);

}  // namespace registers

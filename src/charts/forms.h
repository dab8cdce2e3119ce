#pragma once

namespace ui {
class FormRegistry;
}

namespace charts {

// The chart windows, by name.
void registerForms(ui::FormRegistry& registry);

}  // namespace charts

#pragma once

namespace ui {
class FormRegistry;
}

namespace staff {

// Registers the forms of the fleet and staff area by name.
void registerForms(ui::FormRegistry& registry);

}  // namespace staff

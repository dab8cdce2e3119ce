#pragma once
// The forms of the remote portal and hand-held order exchange, by name.

namespace ui {
class FormRegistry;
}

namespace remote {

void registerForms(ui::FormRegistry& registry);

}  // namespace remote

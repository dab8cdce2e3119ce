#pragma once
// The forms of the report catalogue and printing.

namespace ui {
class FormRegistry;
}

namespace reports {

// Registers the print dialog Nrelatorios, and the template functions the
// program's templates call (geracodigo128).
void registerForms(ui::FormRegistry& registry);

}  // namespace reports

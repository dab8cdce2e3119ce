#pragma once
// The windows between the start of the program and the login (the splash
// spash, the wait window modelo, the first run's frmSck): their registration,
// and the centring the splash windows share.

class QWidget;

namespace ui {
class FormRegistry;
}  // namespace ui

namespace core {

// Puts `w` in the middle of the primary screen.
void centre(QWidget& w);

// The forms of the start-up.
void registerForms(ui::FormRegistry& registry);

}  // namespace core

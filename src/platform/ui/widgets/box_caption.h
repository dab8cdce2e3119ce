#pragma once
// The caption a form shows for a box, as its user reads it on the screen.

#include <QString>

class QWidget;

namespace ui {

// Without a closing colon or points ("Placa..:" is "Placa") and without
// its mnemonic: a label's or a check box's own text; else the text of the
// label that names the box (its buddy); else that of the label standing
// just at its left on its line, or else just over it, in the same frame;
// "" when none.
QString captionOf(const QWidget& box);

}  // namespace ui

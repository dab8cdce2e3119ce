#pragma once
// The frame the liferaft's sheets share until each has its own fields: the
// panel gr naming the ship, the liferaft and the checklist in hand.

class QGroupBox;
class QLabel;

namespace ui {
class FormBase;
}

namespace marine {

// Builds the panel on the form and returns it; `rotulo` names the road.
QGroupBox* montafolha(ui::FormBase& form, QLabel*& rotulo);

// The text that names the ship, the liferaft and the checklist in hand.
void mostraestrada(QLabel& rotulo);

}  // namespace marine

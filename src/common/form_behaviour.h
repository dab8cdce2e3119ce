#pragma once
// The keyboard and look every data-entry form shares: Enter and the arrows
// move on as Tab would, and a form is painted in the program's background
// colour with its fields emptied when it opens or starts a new record.

#include <QColor>

namespace ui {
class FormBase;
}

namespace common {

// The program's light background: red 239, green 235, blue 222.
inline const QColor corpadrao{239, 235, 222};

// Sends one key (a virtual-key code) to the control that has the focus: a
// key press when pressionada, else a key release. The key arrives after the
// running handler has returned, so enviatecla(9, true) moves the focus on
// exactly as a Tab typed after the key being handled.
void enviatecla(int tecla, bool pressionada);

// From a KeyDown handler: the up and the down arrow both move the focus to
// the next control; the arrow still reaches its control first.
void navegaseta(int codigotecla);

// Paints the form and each frame, label (not on the form "identifica") and
// grid in the background colour, records their captions (gravalegendas),
// and clears the fields: text boxes emptied, masked boxes set to 0 where
// their mask allows it, combo boxes with items set to the first. Failures
// after the form's own colour are skipped. Leaves limpezatexto empty and
// indiceaux at the number of controls.
void limpatela(ui::FormBase& formulario);

// Empties the data-entry controls of the form in one pass over its
// controls, colours untouched: text boxes emptied, combo boxes with items
// set to the first, pictures removed, masked boxes set to 0. Check boxes,
// option buttons and the rest keep their values. limpezatexto gets the
// two-digit position of every control cleared but the pictures, textoaux
// the last of them; pedidobaixado is false, encontrado 0 and indiceaux the
// number of controls afterwards. A masked box whose mask refuses 0 stops
// the pass there with error 380, and the later controls keep their values.
void limpacontroles(ui::FormBase& formulario);

}  // namespace common

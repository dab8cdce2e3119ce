#pragma once
// Handing a quote on to the forms that follow it: the note form and the
// withdrawal order form, each given the quote code in its code box.

#include <QString>

class QWidget;

namespace sales {

// The main window's items that let the user issue notes and orders.
bool podeemitirnotas();
bool podeemitirordens();

// The note form in mode `tipo` (1 series U, 2 series A) on the quote: the
// mode is set before the note form is first referenced, so a form loaded
// here starts in it; the quote code goes into its code box, the form is
// shown and its code box takes the focus; the client register closes.
// Without the right it says so and does nothing: false.
bool entreganota(qint16 tipo, const QString& orcamento, QWidget& chamador);

// Closes the form when it is open; nothing otherwise.
void fechaformulario(const QString& nome);

}  // namespace sales

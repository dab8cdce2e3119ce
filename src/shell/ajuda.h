#pragma once
// The help of every screen: a general text (button 999) and one text per
// "?" button (the control array chelp, whose index is the number), kept in
// table ajuda by screen caption and number and shown in the modal help
// window suspend. A field without a text may get one written by the user,
// mailed to the maker as a suggestion. The user's help switch (ajudaativa)
// turns all of it on or off.

#include <QString>

namespace ui {
class FormBase;
}  // namespace ui

namespace shell {

// Hides the form's "?" buttons while the user's help is off.
void ocultabotoesajuda(ui::FormBase& formulario);
// Shows the help text of the button on the screen of that caption, offers
// to write a missing field help, or does nothing (a missing general help,
// help off). Errors end in a message, never in the caller.
void mostraajuda(int botao, const QString& tela);
// Shows the help window modally with that text; returns when it closes.
void exibeajuda(const QString& texto, const QString& tela, int botao);

}  // namespace shell

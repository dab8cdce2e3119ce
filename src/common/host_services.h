#pragma once
// What the shared dialogs need of the areas above this one: the logged
// user's name, the documents folder and the main window's general help.
// Those areas install them at start-up; each one left unset is skipped.

#include <QString>
#include <functional>

namespace ui {
class FormBase;
}

class QAction;

namespace common {

struct HostServices {
  // The logged user's name (the users area).
  std::function<QString()> usuariologado;
  // The data folder followed by its documents subfolder (start-up).
  std::function<QString()> pastadocumentos;
  // Shows the general help of the screen with this caption, when the
  // user's help is on (the main window's help).
  std::function<void(const QString& legenda)> ajudageral;
  // Hides the form's help buttons while the user's help is off.
  std::function<void(ui::FormBase& formulario)> ocultabotoesajuda;
  // Disables the main window's items granted to nobody yet that the
  // installation does not list as always free (the main window).
  std::function<void()> aplicaevitarmenu;
  // Shows the help text of a form's help button ("?", the control array
  // chelp, whose index is the number) on the screen with this caption.
  std::function<void(int botao, const QString& tela)> mostraajuda;
  // Prints a quote (the quote workflow): its code, its layout (0 the
  // standard one) and "T" for a topic quote.
  std::function<void(const QString& documento, int formato, const QString& tipo)> imprimeorcamento;
};

HostServices& servicos();
void resetServicos();

// Shows or hides the main window's toolbar, when the main window is loaded.
void barraprincipal(bool visivel);
// The main window's menu item of that name; none without the main window.
QAction* itemprincipal(const QString& nome);
// The item is enabled; without the main window (or the item) nothing is
// held back.
bool itemprincipalativo(const QString& nome);

// Offers the general help of the screen once per loading of a form: only
// while ajudaexibida is not set, which it then sets.
void ajudageral(const QString& legenda);

// The help text of a form's help button on the screen with this caption,
// when the main window has set it up.
void mostraajuda(int botao, const QString& tela);

}  // namespace common

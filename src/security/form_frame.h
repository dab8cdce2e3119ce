#pragma once
// The steps most forms share when they load, activate and close, the keys
// of their fields and their help menu. A form calls each from its own
// handler, where its frame asks for it.

#include <QString>

#include "platform/ui/widgets/select_on_focus.h"

class QLineEdit;
class QMenu;
class QMenuBar;
class QWidget;

namespace ui {
class FormBase;
class FormBuilder;
}  // namespace ui

namespace security {

// Load: the general help is offered afresh, the help buttons follow the
// user's help switch, and the audit row "Acessou " names the form.
void frameLoad(ui::FormBase& form);

// Activate: the main toolbar hides, the form's rights are loaded, the
// pointer is the default one, the panel gr (when given) is centred on the
// form and the general help of the screen is offered once per loading.
void frameActivate(ui::FormBase& form, QWidget* gr = nullptr);

// QueryUnload: the main toolbar is shown again.
void frameQueryUnload();

// Unload of the forms that record their closing.
void frameUnload(ui::FormBase& form, const QString& acao = QStringLiteral("Saiu "));

// The keys of a field: Enter moves on as Tab, Esc closes the form, the up
// and down arrows move on, and gaining the focus selects the text up to
// the field's maximum length.
void frameKeys(ui::FormBuilder& builder, ui::FormBase& form, QLineEdit* field);
// Gaining the focus selects the field's text, alone; the forms that say
// so select the whole text of a field without a limit of its own too.
void frameSelectOnFocus(ui::FormBuilder& builder, QLineEdit* field, ui::FocusSelection how = ui::FocusSelection::UpToMaxLength);
// Enter and Esc alone, for a field whose form handles other keys too:
// true when the key was one of them.
bool frameKeyPress(ui::FormBase& form, int& KeyAscii);

// The help menu "&?": "Conteúdo" (F1) opens the lesson page, tarvo
// (Ctrl+N) shows the About form.
QMenu* frameHelpMenu(ui::FormBase& form, QMenuBar* bar);

// The pointer back to its default shape, however often it was changed.
void ponteiropadrao();

}  // namespace security

#pragma once
// The help of every screen: a general text (button 999) and one text per
// "?" button (the control array chelp, whose index is the number), kept in
// table ajuda by screen caption and number and shown in the modal help
// window suspend. A field without a text may get one written by the user,
// mailed to the maker as a suggestion. The user's help switch (ajudaativa)
// turns all of it on or off.

#include "platform/db/record_set.h"
#include "platform/ui/form_base.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace shell {

// Hides the form's "?" buttons while the user's help is off.
void ocultabotoesajuda(ui::FormBase& formulario);
// Shows the help text of the button on the screen of that caption, offers
// to write a missing field help, or does nothing (a missing general help,
// help off). Errors end in a message, never in the caller.
void mostraajuda(int botao, const QString& tela);
// Shows the help window modally with that text; returns when it closes.
void exibeajuda(const QString& texto, const QString& tela, int botao);

class suspend : public ui::FormBase {
  Q_OBJECT
 public:
  suspend();
  void Form_Activate() override;

  QPlainTextEdit* Text1 = nullptr;  // the text; what is typed is never saved
  QLabel* Label2 = nullptr;
  QPushButton* CommandXPFree1 = nullptr;  // "Ok fechar"
  QPushButton* CommandXPFree2 = nullptr;  // "Copiar p/ área transfer."
  QPushButton* CommandXPFree3 = nullptr;  // "Enviar a minha descrição para a Quilmar"
  QPushButton* Comx4 = nullptr;           // the lesson film, when the text names one

  // The help row in hand; closed in write mode.
  db::RecordSet data1;
  // The number of the button whose text is shown.
  int botaoajuda = 0;

  // Write mode: the placeholder text, and only the send button.
  void modoescrita(const QString& tela);

  void CommandXPFree1_Click();
  void CommandXPFree2_Click();
  void CommandXPFree3_Click();
  void Comx4_Click();
};

}  // namespace shell

#pragma once
// The modal help window: one help text of table ajuda, or, in write mode, a
// field help typed by the user and mailed to the maker as a suggestion.

#include "platform/db/record_set.h"
#include "platform/ui/form_base.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace shell {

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

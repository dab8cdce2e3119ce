#pragma once
// The web page window: the page at caminhoarquivo opens in the user's
// browser when the window is activated. Its opener chooses its buttons:
// "Extrair os Dados" (hidden unless shown), which reads the page's text the
// user pastes into the window, and the frame of page buttons.

#include "platform/ui/form_base.h"

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace remote {

class brow : public ui::FormBase {
  Q_OBJECT
 public:
  brow();

  void Form_Activate() override;

  // The text of the page as the user pasted it from the browser.
  QPlainTextEdit* emailview = nullptr;
  QPushButton* CommandXPFree1 = nullptr;  // "Extrair os Dados"
  QGroupBox* Frame1 = nullptr;
  QPushButton* CommandXPFree4 = nullptr;  // "Imprimir"
  QPushButton* CommandXPFree5 = nullptr;  // "Email"
  QPushButton* CommandXPFree6 = nullptr;  // "Fechar"

  void CommandXPFree1_Click();
  void CommandXPFree6_Click();
};

// The address as the browser is handed it, percent-encoded; empty when it
// is not a web address (http or https with a host).
QString enderecoweb(const QString& endereco);

}  // namespace remote

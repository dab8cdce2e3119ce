#pragma once
// The web page window. On activation the page at caminhoarquivo opens in
// the user's browser. Its opener chooses one of its uses:
// - the company registration query (client and supplier registers): the
//   user copies the revenue's card off the page (or pastes it into the
//   window), and "Extrair os Dados" writes its fields into the register
//   form in hand;
// - the access-key query (the note form, which sets the property
//   "consultachave" true): "Extrair os Dados" only puts the page's cleaned
//   text on the clipboard;
// - the bank-slip view (the money forms: "Extrair os Dados" hidden, the
//   frame of page buttons shown): print the page, or mail its link through
//   the mail composer. The opener hands the mail its client and numbers as
//   the form's properties "cliente", "nota" and "pedido"; without them the
//   receivables form's boxes, or the note form's when it is the form in
//   hand, give them.

#include <QPointer>

#include "platform/ui/form_base.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace remote {

class brow : public ui::FormBase {
  Q_OBJECT
 public:
  brow();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;

  // The text of the page as the user pasted it from the browser; when it
  // is empty, the clipboard's text is read.
  QPlainTextEdit* emailview = nullptr;
  QLineEdit* Text1 = nullptr;             // the cleaned card text
  QPushButton* CommandXPFree1 = nullptr;  // "Extrair os Dados"
  QPushButton* CommandXPFree3 = nullptr;  // "Email": the page text to the clipboard
  QPushButton* CommandXPFree2 = nullptr;  // "Fechar"
  QLabel* Label1 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QPushButton* CommandXPFree4 = nullptr;  // "Imprimir"
  QPushButton* CommandXPFree5 = nullptr;  // "Email"
  QPushButton* CommandXPFree6 = nullptr;  // "Fechar"
  QPushButton* CommandXPFree7 = nullptr;  // no caption, no action

  void CommandXPFree1_Click();
  void CommandXPFree2_Click();
  void CommandXPFree3_Click();
  void CommandXPFree4_Click();
  void CommandXPFree5_Click();
  void CommandXPFree6_Click();

 private:
  QString textodapagina() const;
  // The form in hand when the window loaded: the one it writes into, and
  // which stays the form in hand while the window is open.
  QPointer<ui::FormBase> abridor_;
};

// The address as the browser is handed it, percent-encoded; empty when it
// is not a web address (http or https with a host).
QString enderecoweb(const QString& endereco);

}  // namespace remote

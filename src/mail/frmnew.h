#pragma once
// FrmNew, "Nova Mensagem": one plain-text message with file attachments,
// handed to the program's mail hand-off (outlook_mail.h), beside a view of
// the document named in caminhoarquivo. The sender box shows the logged
// user's address and only has to be filled: the mail goes from the
// company's account. Nothing opens the form yet; an opener leaves the
// document's path in caminhoarquivo and shows it.

#include <QString>

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTextBrowser;
class QTextEdit;
class QToolBar;

namespace ui {
class ClockTimer;
class ListView;
}

namespace mail {

class FrmNew : public ui::FormBase {
  Q_OBJECT
 public:
  FrmNew();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_Unload(int& Cancel) override;

  // Checks the recipient and the sender, hands the message with its
  // attachments over and closes the form; when the mail did not go, says
  // so and stays open with its content.
  void SendMessagem2();
  // Opens the document of caminhoarquivo in its associated program.
  void PrintMsg();

  void CommandXPFree1_Click();  // adds an attachment
  void CommandXPFree2_Click();  // the recipient picker
  void LVFiles_MouseMove();
  void Timer1_Timer();
  void Toolbar1_ButtonClick(int Index);
  void Toolbar1_ButtonMenuClick();

  QGroupBox* GroupXPFree1 = nullptr;
  QLabel* Label2 = nullptr;
  ui::ControlArray<QLineEdit> Text1{QStringLiteral("Text1")};  // 0 the sender, 1 the subject
  QPushButton* CommandXPFree2 = nullptr;
  QLineEdit* Text3 = nullptr;  // the recipient, as typed
  QLabel* Label3 = nullptr;
  QGroupBox* GroupXPFree2 = nullptr;
  QTextEdit* RichTextBox2 = nullptr;   // the message
  QTextBrowser* richtextbox1 = nullptr;  // the document view; nothing remote is fetched
  ui::ListView* LVFiles = nullptr;     // one item per attachment, its text the file's path, key "A" + number
  QLineEdit* Text2 = nullptr;
  QPushButton* CommandXPFree1 = nullptr;
  ui::ClockTimer* Timer1 = nullptr;
  QWidget* CoolBar1 = nullptr;
  QToolBar* Toolbar1 = nullptr;
  QMenuBar* barra = nullptr;

  // The running number of the attachment keys.
  int contadoritens = 0;

 protected:
  // Mouse moves over the attachment list.
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace mail

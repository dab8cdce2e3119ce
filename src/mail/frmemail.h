#pragma once
// frmEmail, "Eliminar Emails indesejados": the junk-mail cleaner. It keeps
// the company's mail accounts (emails.txt) and its two switches
// (config.txt), reads the ticked mailboxes over POP3 or IMAP4 into the list
// of messages, files the registered contacts' mail in the archive, deletes
// on the server the mail of blocked senders and servers, shows a message
// beside the list, and adds the listed senders to the block list. A reading
// runs one at a time; "Parar" ends it with nothing deleted.

#include <QString>

#include "platform/ui/form_base.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class ListView;
}

namespace mail {

class VisorEmail;

class frmEmail : public ui::FormBase {
  Q_OBJECT
 public:
  frmEmail();

  void Form_Load() override;
  void Form_Activate() override;

  void Command1_Click();  // "Gravar": the switches, then the account
  void Command2_Click();  // shows the account panel
  void Command3_Click();  // hides it
  void btnStart_Click();
  void btnCancel_Click();
  void btnDel_Click();
  void Command4_Click();  // ticks or unticks every message
  void lstMail_Click(QTreeWidgetItem* item);
  void sar_Click();  // "Sair do Programa"

  // Renders the stored message anew and shows it in webMail.
  void mostraemail(const QString& arquivo);

  QFrame* Picture1 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QLineEdit* textUser = nullptr;
  QLineEdit* textPassword = nullptr;
  QLineEdit* textServer = nullptr;
  QComboBox* lstProtocol = nullptr;
  QComboBox* lstAuthType = nullptr;
  QCheckBox* chkSSL = nullptr;
  QCheckBox* chkLeaveCopy = nullptr;
  QCheckBox* Check1 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command3 = nullptr;
  QGroupBox* Frame2 = nullptr;
  ui::ListView* ListView1 = nullptr;  // the accounts: text the login, first sub-item the server
  QPushButton* Command2 = nullptr;
  QPushButton* btnStart = nullptr;
  QPushButton* btnCancel = nullptr;
  QProgressBar* pgBar = nullptr;
  QProgressBar* pb = nullptr;
  QLabel* lblStatus = nullptr;
  QTreeWidget* lstMail = nullptr;  // the messages read: De, Assunto, Data, Classific, Email, Para
  VisorEmail* webMail = nullptr;
  QPushButton* btnDel = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* lblTotal = nullptr;

  // A reading is running: a second start is refused until it ends.
  bool lendo() const { return lendo_; }

 private:
  // Reads every ticked account, in list order; the reading run.
  void leitura();
  void enchecontas();
  void mostratotal();
  void habilita(bool parado);
  QString arquivocontas() const;
  QString arquivoconfig() const;

  bool lendo_ = false;
};

}  // namespace mail

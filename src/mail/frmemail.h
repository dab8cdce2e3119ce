#pragma once
// frmEmail, "Eliminar Emails indesejados": the junk-mail cleaner. It keeps
// the company's mail accounts (emails.txt) and its two switches
// (config.txt), reads the ticked mailboxes over POP3 or IMAP4 into the list
// of messages, files the registered contacts' mail in the archive, deletes
// on the server the mail of blocked senders and servers, shows a message
// beside the list, and adds the listed senders to the block list. A reading
// runs one at a time; "Parar" ends it with nothing deleted.

#include <QString>

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenuBar;
class QRadioButton;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace db {
class DataControl;
}

namespace ui {
class DataGrid;
class FormBuilder;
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

  // The block-list panels.
  void Command5_Click();   // "Gerenciar": the checked accounts' senders
  void Command7_Click();   // "Pesquisar" by part of the address
  void Command8_Click();   // "Ok": every sender
  void Command9_Click();   // "Filtrar" by the account of Combo5
  void Command10_Click();  // "Cadastrar Email": opens Frame4
  void Command11_Click();  // "Cadastrar"
  void Command13_Click();  // "Mudar Agora"
  void DataGrid1_DblClick();
  void ListView2_Click(QTreeWidgetItem* item);
  void CommandXPFree1_Click();  // the sender's server to the blocked servers
  void CommandXPFree2_Click();  // shows the server panel
  void DBGrid2_DblClick();      // turns the server's rule over
  void CommandXPFree4_Click();  // the server search
  void Text3_KeyPress(int& KeyAscii);

  // Renders the stored message anew and shows it in webMail, after the box
  // of an S/MIME signature that does not verify or of an encrypted message.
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
  QMenuBar* barra = nullptr;

  db::DataControl* data1 = nullptr;  // [apagar emails]
  db::DataControl* data3 = nullptr;  // servidores
  QGroupBox* Frame3 = nullptr;
  ui::DataGrid* DataGrid1 = nullptr;
  QComboBox* Combo5 = nullptr;
  QLineEdit* Text1 = nullptr;
  QComboBox* Combo4 = nullptr;
  QPushButton* Command7 = nullptr;
  QPushButton* Command9 = nullptr;
  QPushButton* Command8 = nullptr;
  QPushButton* Command10 = nullptr;
  QPushButton* CommandXPFree3 = nullptr;
  QPushButton* Command6 = nullptr;
  QGroupBox* Frame4 = nullptr;
  QLineEdit* Text2 = nullptr;
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QPushButton* Command11 = nullptr;
  QPushButton* Command12 = nullptr;
  QGroupBox* Frame5 = nullptr;
  ui::ControlArray<QRadioButton> Option3{QStringLiteral("Option3")};  // 0 "Apagar Sempre que Chegar", 1 "Não Apagar"
  QPushButton* Command13 = nullptr;
  QTreeWidget* ListView2 = nullptr;  // earlier mails: the sender, the date; the file as hidden value
  QPushButton* CommandXPFree1 = nullptr;
  QPushButton* CommandXPFree2 = nullptr;
  QPushButton* Command14 = nullptr;
  QGroupBox* GroupXPFree1 = nullptr;
  ui::DataGrid* DBGrid2 = nullptr;
  QLineEdit* Text3 = nullptr;
  QPushButton* CommandXPFree4 = nullptr;
  QPushButton* TopbuttonsXPFree1 = nullptr;

  // A reading is running: a second start is refused until it ends.
  bool lendo() const { return lendo_; }

 private:
  // Reads every ticked account, in list order; the reading run.
  void leitura();
  void enchecontas();
  void montapaineis(ui::FormBuilder& b);
  QStringList contasmarcadas() const;
  void mostratotal();
  void habilita(bool parado);
  QString arquivocontas() const;
  QString arquivoconfig() const;

  bool lendo_ = false;
};

}  // namespace mail

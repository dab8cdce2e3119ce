#pragma once
// frmContacts: the recipient picker. The picker frame lists the addresses
// of one source at a time (a register, the Outlook contact folders, or the
// clients chosen by quote month on the floating panel pn1); the user moves
// them into the To, Cc and Bcc lists, and OK merges To and Cc into the
// composer FrmMain's boxes. The contact frame edits the workstation's
// contact file (mail/contacts_file.h), whose contacts then fill the list.

#include "mail/contacts_sources.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/list_view.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTreeWidgetItem;

namespace ui {
class FloatingPanel;
}

namespace mail {

class frmContacts : public ui::FormBase {
  Q_OBJECT
 public:
  frmContacts();

  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

  // The picker frame.
  QFrame* fraMain = nullptr;
  ui::ControlArray<QRadioButton> Option{QStringLiteral("Option")};  // 1 to 7
  QComboBox* Combo1 = nullptr;
  QLabel* Label7 = nullptr;
  QPushButton* Command1 = nullptr;
  ui::ListView* lstContacts = nullptr;  // "Nome", "Email", "Tipo"
  QCheckBox* Check2 = nullptr;
  QPushButton* cmdTo = nullptr;
  QPushButton* cmdCC = nullptr;
  QPushButton* cmbBCC = nullptr;
  QListWidget* lstTo = nullptr;
  QListWidget* lstCC = nullptr;
  QListWidget* lstbcc = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdClear = nullptr;
  QPushButton* cmdClose = nullptr;

  // The quote-month panel.
  ui::FloatingPanel* pn1 = nullptr;
  QCheckBox* Check1 = nullptr;
  ui::ControlArray<QGroupBox> fr{QStringLiteral("fr")};
  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};        // 8 month, 21 year
  ui::ControlArray<QRadioButton> op1{QStringLiteral("op1")};  // 2, 3
  ui::ControlArray<QLabel> L{QStringLiteral("L")};
  ui::ControlArray<QPushButton> OP{QStringLiteral("OP")};

  // The contact frame.
  QFrame* fraNewContact = nullptr;
  QTableWidget* mshContacts = nullptr;
  QLineEdit* txtName = nullptr;
  QLineEdit* txtEmail = nullptr;
  QString txtEmailTag;  // the address of the contact loaded for editing
  QPushButton* cmdAdd = nullptr;
  QPushButton* cmdAddEdit = nullptr;
  QPushButton* cmdAddDelete = nullptr;
  QPushButton* cmdAddClear = nullptr;
  QPushButton* cmdAddClose = nullptr;

  // The picker frame's handlers.
  void Option_Click(int Index);
  void Combo1_Click();
  void Processcontact();
  void Check2_Click();
  void lstContacts_DblClick();
  void cmdTo_Click();
  void cmdCC_Click();
  void cmbBCC_Click();
  void lista_DblClick(QListWidget* lista, QListWidgetItem* item);
  void cmdClear_Click();
  void cmdOK_Click();
  void Command1_Click();
  void OP_Click(int Index);

  // The contact frame's handlers.
  void GridClear();
  void mnuEdit_Click();
  void mnuDelete_Click();
  void mshContacts_DblClick();
  void cmdAdd_Click();
  void cmdAddEdit_Click();
  void cmdAddDelete_Click();
  void cmdAddClear_Click();
  void cmdAddClose_Click();

 private:
  void mostralista(const QList<EntradaContato>& entradas);
  void transfere(QListWidget* alvo, const QString& vazia, const QString& nenhum, const QString& titulo);
  void recarregalista();
  void carregacontato(const QString& nome, const QString& email);
  // The list's selected entry, the first one while none is selected.
  const QTreeWidgetItem* selecionado() const;
  void menulista(const QPoint& onde);
  void acrescentalinha(const QString& nome, const QString& email);
};

}  // namespace mail

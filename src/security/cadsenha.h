#pragma once
// The user register: each user's name, password, administrator flag, mail
// address and the permission to change and delete quotes, with the user's
// rights per menu item. Closing it brings the login back.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "security/rights_list.h"
#include "security/user_record.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace security {

class cadsenha : public ui::FormBase {
  Q_OBJECT
 public:
  cadsenha();
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QLineEdit* Text1 = nullptr;             // user name
  QLineEdit* Text2 = nullptr;             // password
  QLineEdit* Text3 = nullptr;             // confirmation
  QLineEdit* Text4 = nullptr;             // mail address
  QCheckBox* Check1 = nullptr;            // administrator
  QCheckBox* Check6 = nullptr;            // may change and delete quotes
  QPushButton* CommandXPFree1 = nullptr;  // Ok
  QPushButton* CommandXPFree2 = nullptr;  // Novo
  QPushButton* CommandXPFree3 = nullptr;  // Excluir
  QPushButton* CommandXPFree4 = nullptr;  // Adm Senhas
  QTabWidget* SSTab1 = nullptr;
  ui::ControlArray<ui::DataGrid> DataGrid10{QStringLiteral("DataGrid10")};
  ui::FloatingPanel* vbActiveContainer2 = nullptr;  // the users list
  ui::DataGrid* DataGrid1 = nullptr;

  void CommandXPFree1_Click();
  void CommandXPFree2_Click();
  void CommandXPFree3_Click();
  void CommandXPFree4_Click();
  void DataGrid1_DblClick();
  // The rights grids: a click on a right toggles it, a click on a right's
  // heading sets it on every row, the right button turns a row's rights over.
  void DataGrid10_CellClick(int row, int column);
  void DataGrid10_HeadClick(int column);
  void DataGrid10_RightButton(int row);
  // The user chose a tab: its role preset replaces the list.
  void SSTab1_Click(int aba);
  // The grid that shows the list now.
  ui::DataGrid* gradeatual() const;

  ListaDireitos& lista() { return lista_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Text2_LostFocus();
  void Text3_LostFocus();
  void caixaKeyPress(int& KeyAscii);
  void limpacaixas();
  // The item list for a new user: every right ticked, and "Alterar/Excluir
  // Orçamentos", while the installation has no user yet.
  void listanova();
  void mostralista();
  // The "Geral" tab in front without the role preset; with the user's own
  // rights the role tabs lock until Novo.
  void mostrageral(bool direitosdousuario);
  void mostrausuarios();
  // Says why the user record refused; false when it did not.
  bool recusou(RecusaUsuario recusa);

  ListaDireitos lista_;
  bool existeadmin_ = false;  // an administrator existed when the form loaded
  bool trocandoaba_ = false;  // the tab changes from code, not by the user
};

}  // namespace security

#pragma once
// The equipment list "Lista de Itens" of one client (PRODUTOS DOS CLIENTES)
// or of one post (PRODUTOS DOS POSTOS), as opcaoform says: the party's
// rows, each a kind of equipment named by its service's code with its
// test year, recharge month and quantity. An entry (picked from the
// services panel or typed) is added, replaces the row of the same
// service, month and year, or is added as its twin; a double click loads
// a row into the entry and deletes it after two confirmations; year, month
// and quantity also change in place. The form works with the rights of
// the form that opened it, and leaves its party in codigoselecionado; the
// register asks an open list for another client through carregacliente.

#include <QString>

#include "platform/db/data_control.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "registers/client_items_record.h"
#include "security/rights.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace registers {

class serv : public ui::FormBase {
  Q_OBJECT
 public:
  serv();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QGroupBox* gr = nullptr;  // gr(0), holds the rest
  QLineEdit* t1 = nullptr;  // the party's code, read-only
  // t(0) the service's code, t(1) the test year, t(2) the recharge month,
  // t(4) the service's description.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<QLabel> L{QStringLiteral("L")};
  ui::MaskedEdit* MaskEdBox1 = nullptr;   // the quantity
  QPushButton* CommandXPFree1 = nullptr;  // "OK"
  QPushButton* CommandXPFree2 = nullptr;  // "Colocar as Descrições"
  QGroupBox* GroupXPFree1 = nullptr;      // GroupXPFree1(1), holds the list
  ui::DataGrid* DBGrid2 = nullptr;
  db::DataControl* dat = nullptr;
  ui::FloatingPanel* pn = nullptr;  // the services to pick from
  ui::DataGrid* table1 = nullptr;
  db::DataControl* dat1 = nullptr;
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};
  QAction *deta = nullptr, *panelc = nullptr, *conteudo = nullptr, *loca = nullptr, *tarvo = nullptr;

  void t_LostFocus(int Index);
  void t_KeyPress(int Index, int& KeyAscii);
  void table1_DblClick();
  void Option1_Click(int Index);
  void CommandXPFree1_Click();
  void DBGrid2_DblClick();
  void CommandXPFree2_Click();
  void L_Click(int Index);
  void panelc_Click();

  // The list in hand: the clients' equipment, or else the posts'.
  bool listadecliente() const { return cliente_; }
  // The list of another client, the entry emptied.
  void carregacliente(const QString& codigo);

 private:
  // Code, year, month and description emptied, the quantity 0, the focus on the code.
  void limpaentrada();

  bool cliente_ = true;
  // The rights the form works with: those of the form that opened it.
  security::Direitos direitos_;
  // The service of the last look-up, whose columns the next save copies.
  std::optional<ServicoEquipamento> servico_;
};

}  // namespace registers

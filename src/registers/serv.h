#pragma once
// The equipment list "Lista de Itens" of one client (PRODUTOS DOS CLIENTES)
// or of one post (PRODUTOS DOS POSTOS), as opcaoform says: the party's rows,
// their test year, recharge month and quantity changed in place, and a row
// deleted by a double click after two confirmations.

#include <QString>

#include "platform/db/data_control.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "security/rights.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace registers {

class serv : public ui::FormBase {
  Q_OBJECT
 public:
  serv();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QGroupBox* gr = nullptr;            // gr(0), holds the rest
  QLineEdit* t1 = nullptr;            // the party's code, read-only
  QGroupBox* GroupXPFree1 = nullptr;  // GroupXPFree1(1), holds the list
  ui::DataGrid* DBGrid2 = nullptr;
  db::DataControl* dat = nullptr;
  QAction* panelc = nullptr;  // "Sa&ir"

  void DBGrid2_DblClick();
  void panelc_Click();

  // The list in hand: the clients' equipment, or else the posts'.
  bool listadecliente() const { return cliente_; }

 private:
  bool cliente_ = true;
  // The rights the form works with: those of the form that opened it.
  security::Direitos direitos_;
};

}  // namespace registers

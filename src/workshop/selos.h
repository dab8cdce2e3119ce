#pragma once
// "Aquisição de Selos": a purchase of a numbered range of seals on a
// supplier invoice, entered after two confirmations; each number of the
// range that the register lacks becomes a seal in stock. Opened modally
// from the withdrawal-order form.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class DataControl;
}
namespace ui {
class DataGrid;
}

namespace workshop {

class selos : public ui::FormBase {
  Q_OBJECT
 public:
  selos();

  void Form_Load() override;
  void Form_Activate() override;

  QGroupBox* gr = nullptr;
  // t(0) invoice, t(1) issue date, t(2) first and t(3) last seal number.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QPushButton* CommandXPFree1 = nullptr;  // "Salvar"
  ui::DataGrid* DataGrid1 = nullptr;      // the purchases, for viewing
  db::DataControl* compras = nullptr;     // the data control "selos"
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;  // the seals in stock
  QAction* impir = nullptr;
  QAction* fecha = nullptr;

  void t_GotFocus(int Index);
  void t_LostFocus(int Index);
  void CommandXPFree1_Click();

 private:
  void mostraestoque();
  // The data control back on every purchase, newest issue date first.
  void listacompras();
};

}  // namespace workshop

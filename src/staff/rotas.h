#pragma once
// The route register "Rotas": the routes and the regions each one serves.
// A double click on a route shows its regions and offers its deletion, a
// double click on a region links it to the current route, a click on a
// link removes it; its buttons open the vehicle, driver and assistant
// registers.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db {
class DataControl;
}

namespace staff {

class Rotas : public ui::FormBase {
  Q_OBJECT
 public:
  Rotas();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};  // t(0) "Rota"
  QPlainTextEdit* Text1 = nullptr;   // "Descrição"
  QPushButton* Command1 = nullptr;   // "OK"
  QPushButton* Command2 = nullptr;   // "Cad Veiculos"
  QPushButton* Command3 = nullptr;   // "Cad Motorista"
  QPushButton* Command4 = nullptr;   // "Cad Ajudantes"
  ui::DataGrid* DataGrid1 = nullptr;  // the routes
  ui::DataGrid* DataGrid2 = nullptr;  // every region
  ui::DataGrid* DataGrid3 = nullptr;  // the links shown
  db::DataControl* Data1 = nullptr;
  db::DataControl* Data2 = nullptr;
  db::DataControl* Data3 = nullptr;

  void Command1_Click();
  void DataGrid1_DblClick();
  void DataGrid2_DblClick();
  void DataGrid3_Click();
  void t_LostFocus(int Index);
  void Text1_LostFocus();

 private:
  // The route of the routes list's current row, 0 when it has none.
  qint64 rotaatual();
  void recarregarotas();
};

}  // namespace staff

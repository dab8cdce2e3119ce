#pragma once
// "Lista de Verificação": the service checklist of the liferafts of the
// ship in hand, opened from the ship register for one withdrawal order. So
// far it shows the order and the liferafts of the ship.

#include "platform/db/data_control.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"

class QGroupBox;
class QLineEdit;

namespace marine {

class listaequip : public ui::FormBase {
  Q_OBJECT
 public:
  listaequip();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QGroupBox* gr = nullptr;
  QLineEdit* Text1 = nullptr;  // the withdrawal order
  ui::DataGrid* Table2 = nullptr;
  db::DataControl* conn = nullptr;  // the liferafts of the ship
};

}  // namespace marine

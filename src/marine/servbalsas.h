#pragma once
// "Serviços em Balsas": the services of one checklist's liferaft (its back
// page). Opened modally by the checklist's "&Verso" with no arguments: it
// works on the liferaft road's ship, liferaft and checklist in hand.

#include "platform/db/data_control.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"

class QGroupBox;

namespace marine {

class servbalsas : public ui::FormBase {
  Q_OBJECT
 public:
  servbalsas();

  void Form_Load() override;

  QGroupBox* gr = nullptr;
  ui::DataGrid* Table1 = nullptr;
  db::DataControl* Data1 = nullptr;  // the services of the checklist
};

}  // namespace marine

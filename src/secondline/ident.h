#pragma once
// "Identificação de Extintor", the entry of a second-line batch's cylinders,
// as far as the parts replacement needs it: the batch and cylinder boxes,
// the batch's cylinder list (read when the batch box is left) and the menu
// item "Atribuir &Peças ao Cilindro Atual" (F4).

#include "platform/db/record_set.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
class QLineEdit;

namespace ui {
class DataGrid;
}

namespace secondline {

class ident : public ui::FormBase {
  Q_OBJECT
 public:
  ident();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // T(0) the batch (order) number, T(1) the cylinder number.
  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};
  QAction* peca = nullptr;
  ui::DataGrid* table1 = nullptr;
  db::RecordSet dt1;  // the batch's cylinders

  void T_LostFocus(int Index);
  void pec1_click();
};

}  // namespace secondline

#pragma once
// "Ordem de Retirada", the withdrawal-order form, as far as the forms that
// hand it a client or an order need it: leaving the box t(0) lists the
// orders of a client code (up to five characters) or loads the order of a
// number; on its first activation it takes codigoselecionado into t(0),
// with the order's client in t(4).

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"

class QLineEdit;

namespace workshop {

class ordemretira : public ui::FormBase {
  Q_OBJECT
 public:
  ordemretira();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};  // t(0) client or order, t(4) the client, t(1) issued
  ui::DataGrid* DBGrid1 = nullptr;                     // the client's orders

  void t_LostFocus(int Index);

 private:
  bool ativada_ = false;
};

}  // namespace workshop

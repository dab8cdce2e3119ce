#pragma once
// The workshop progress form, as far as the withdrawal order form needs it:
// on loading it takes the order handed over in codigoselecionado.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QLineEdit;

namespace workshop {

class andamento : public ui::FormBase {
  Q_OBJECT
 public:
  andamento();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
};

}  // namespace workshop

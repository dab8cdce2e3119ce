#pragma once
// "Identificação de Válvulas", as far as the parts replacement needs it: the
// batch box, the closed mark and "Subst. &Peças", which records parts
// replaced on the valves of a stored, open batch under the batch number.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace workshop {

class valvula : public ui::FormBase {
  Q_OBJECT
 public:
  valvula();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};  // t(0) the batch number
  QCheckBox* FECHADO = nullptr;
  QPushButton* pec1 = nullptr;

  void pec1_Click();
};

}  // namespace workshop

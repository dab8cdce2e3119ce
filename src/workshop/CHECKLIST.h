#pragma once
// The component checklist of a unit, as far as the identification sheet
// needs it: on loading it takes the unit handed over in textos(41) (its
// asset number) and textos(42) (the INDICE of its record).

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QLineEdit;

namespace workshop {

class CHECKLIST : public ui::FormBase {
  Q_OBJECT
 public:
  CHECKLIST();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QString indice;  // the unit's record
};

}  // namespace workshop

#pragma once
// The hose-test form, as far as the withdrawal order form needs it: its
// order box t(0), which the caller fills before showing it.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QLineEdit;

namespace workshop {

class testemangueiras : public ui::FormBase {
  Q_OBJECT
 public:
  testemangueiras();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
};

}  // namespace workshop

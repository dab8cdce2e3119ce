#pragma once
// The hose-test form, as far as the withdrawal order form and the parts
// replacement need it: its order box t(0), which the caller fills before
// showing it, the hose identification t(1), and "Lanças Peças", which opens
// the parts replacement in hose mode on the order and hose in hand.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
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
  QAction* lampec = nullptr;

  void lampec_Click();
};

}  // namespace workshop

#pragma once
// The parts replacement form, as far as the main window's menu and the
// identification sheet need it: its caption and the order and item boxes
// its callers write into.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QLineEdit;

namespace workshop {

class trocapecas : public ui::FormBase {
  Q_OBJECT
 public:
  trocapecas();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};
};

}  // namespace workshop

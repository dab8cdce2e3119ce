#pragma once
// The equipment-loan form, as far as the withdrawal order form needs it: its
// order and client boxes, which the caller fills before showing it.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QLineEdit;

namespace workshop {

class emprestimo : public ui::FormBase {
  Q_OBJECT
 public:
  emprestimo();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
};

}  // namespace workshop

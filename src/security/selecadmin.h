#pragma once
// The administrator chooser: while users exist but none is an
// administrator, the login asks for one to be ticked here.

#include "platform/ui/form_base.h"
#include "platform/ui/widgets/list_view.h"

class QPushButton;

namespace security {

class selecadmin : public ui::FormBase {
  Q_OBJECT
 public:
  selecadmin();
  void Form_Load() override;

  ui::ListView* ListView1 = nullptr;
  QPushButton* CommandXPFree1 = nullptr;

  void CommandXPFree1_Click();
};

}  // namespace security

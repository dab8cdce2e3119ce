#pragma once
// The release password's dialog: the reason it is asked and the password
// typed, checked against the stored release password when confirmed.

#include "platform/ui/form_base.h"
#include "platform/ui/widgets/floating_panel.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace security {

class liberaalt : public ui::FormBase {
  Q_OBJECT
 public:
  liberaalt();
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  ui::FloatingPanel* panx = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QPushButton* CommandXPFree6 = nullptr;

  void CommandXPFree6_Click();

 private:
  void Text1_KeyPress(int& KeyAscii);
};

}  // namespace security

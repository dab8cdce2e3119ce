#pragma once
// The audit report: one user's audit rows of a period, all of them or
// those of one kind of action, staged on the server and printed.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace security {

class EVENTOS : public ui::FormBase {
  Q_OBJECT
 public:
  EVENTOS();
  void Form_Load() override;

  QGroupBox* GroupXPFree1 = nullptr;
  QLineEdit* Text1 = nullptr;  // start of the period
  QLineEdit* Text2 = nullptr;  // end of the period
  QGroupBox* Usuario = nullptr;
  ui::ControlArray<QRadioButton> Option2{QStringLiteral("Option2")};
  QComboBox* Combo1 = nullptr;
  QPushButton* CommandXPFree1 = nullptr;

  void CommandXPFree1_Click();

 private:
  void data_LostFocus(QLineEdit* caixa);
};

}  // namespace security

#pragma once
// The first run's window: the station becomes the installation's server
// (embedded or PostgreSQL) or a terminal of one, and the choice is left in
// the start-up settings for configuraconexao.

#include <QString>

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace core {

class frmSck : public ui::FormBase {
  Q_OBJECT
 public:
  frmSck();
  void Form_Load() override;
  void Form_Activate() override;

  ui::ControlArray<QLineEdit> Text1{QStringLiteral("Text1")};
  QGroupBox* GroupXPFree1 = nullptr;
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QPushButton* CommandXPFree3 = nullptr;
  QGroupBox* GroupXPFree2 = nullptr;
  // The embedded database in place of a server name.
  QCheckBox* Check1 = nullptr;
  QPushButton* CommandXPFree4 = nullptr;

 private:
  void Option1_Click();
  void Option2_Click();
  void CommandXPFree3_Click();
  void CommandXPFree4_Click();
  void Text1_KeyPress(int Index, int& KeyAscii);
  void Text1_LostFocus(int Index);
  void centraliza();
};

}  // namespace core

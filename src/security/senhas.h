#pragma once
// The login form: a user name and password checked against table SENHAS.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QLineEdit;
class QPushButton;

namespace ui {
class FormRegistry;
}

namespace security {

class senhas : public ui::FormBase {
  Q_OBJECT
 public:
  senhas();
  void Form_Activate() override;

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<QPushButton> cmd{QStringLiteral("cmd")};

  void cmd_Click(int Index);

 private:
  void entrar();
  void t_KeyPress(int Index, int& KeyAscii);
  void t_LostFocus(int Index);
};

void registerForms(ui::FormRegistry& registry);

}  // namespace security

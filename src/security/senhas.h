#pragma once
// The login form: a user name and password checked against table SENHAS,
// the logged user set for the whole program and the main window's menu
// items granted by the user's rights.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QLineEdit;
class QMenuBar;
class QPushButton;

namespace security {

class senhas : public ui::FormBase {
  Q_OBJECT
 public:
  senhas();
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Unload(int& Cancel) override;

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<QPushButton> cmd{QStringLiteral("cmd")};
  QPushButton* CommandXPFree1 = nullptr;
  QMenuBar* menu = nullptr;

  void cmd_Click(int Index);
  void CommandXPFree1_Click();

  // Shows the administrator chooser and returns True.
  bool selcadm();
  // Menu items of the main window, matched by their caption.
  void desativaitem(const QString& item);
  void liberaitem(const QString& item);
  // No user yet: asks whether to register the first one (an administrator)
  // now; No ends the program.
  void primeirouso();

 private:
  // The Ok steps; with `automatico` the user was recognised from login.dap
  // and no password is compared.
  void entrar(bool automatico = false);
  void t_KeyPress(int Index, int& KeyAscii);
  void t_GotFocus(int Index);
  void t_LostFocus(int Index);

  bool havianomes_ = false;  // SENHAS held a row at Load, or the first-start question was asked
  bool tentouautomatico_ = false;
};

}  // namespace security

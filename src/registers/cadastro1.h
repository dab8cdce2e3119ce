#pragma once
// The posts register "cadastro1", as far as the municipality picker needs
// it until the register itself is built: its city box t(6), its
// municipality code box t(15), and the button "..." that opens the picker.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QLineEdit;
class QPushButton;

namespace registers {

class cadastro1 : public ui::FormBase {
  Q_OBJECT
 public:
  cadastro1();

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QPushButton* CommandXPFree7 = nullptr;  // "..."

  void CommandXPFree7_Click();
};

}  // namespace registers

#pragma once
// The posts register "cadastro1", as far as the municipality picker and the
// post price list need it until the register itself is built: its code box
// t(0), its city box t(6), its municipality code box t(15), the button
// "..." that opens the picker, the menu item that opens the price list,
// and the lead-source list C with its button to the sources register.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace registers {

class cadastro1 : public ui::FormBase {
  Q_OBJECT
 public:
  cadastro1();

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QPushButton* CommandXPFree7 = nullptr;  // "..."
  QAction* lanlist = nullptr;             // "Lançar Lista de Preços"
  QComboBox* C = nullptr;                 // "Fonte"
  QPushButton* Command1 = nullptr;        // "Cadastrar Fontes"

  void CommandXPFree7_Click();
  void lanlist_Click();
  void Command1_Click();
};

}  // namespace registers

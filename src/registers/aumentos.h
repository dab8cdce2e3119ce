#pragma once
// "Ajustes de Preços": raises the prices of the services (both copies of
// the price list), the extra services and the products by the percentages
// of the ticked rows, each table over its range of codes or whole.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/masked_edit.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace registers {

class aumentos : public ui::FormBase {
  Q_OBJECT
 public:
  aumentos();

  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

  ui::ControlArray<QGroupBox> framex{QStringLiteral("framex")};
  ui::ControlArray<QPushButton> Command1{QStringLiteral("Command1")};  // the targets
  ui::ControlArray<QGroupBox> fr{QStringLiteral("fr")};
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};    // services' range
  ui::ControlArray<QLineEdit> ts{QStringLiteral("ts")};  // extra services' range
  ui::ControlArray<QLineEdit> tp{QStringLiteral("tp")};  // products' range
  ui::ControlArray<ui::MaskedEdit> M{QStringLiteral("M")};
  ui::ControlArray<QCheckBox> Check3D1{QStringLiteral("Check3D1")};
  ui::ControlArray<QLabel> la{QStringLiteral("la")};
  QPushButton* CM = nullptr;  // "Processar"
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  QAction *sair = nullptr, *conteudo = nullptr, *Sobre = nullptr;

  void Command1_Click(int Index);
  void M_KeyPress(int Index, int& KeyAscii);
  void M_LostFocus(int Index);
  void t_KeyPress(int Index, int& KeyAscii);
  void CM_Click();
  void chelp_Click(int Index);
  void sair_Click();

 private:
  void esc(int& KeyAscii);
};

}  // namespace registers

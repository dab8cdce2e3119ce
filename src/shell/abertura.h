#pragma once
// The start page: the child window the main window opens first. It shows
// the company's logo (chosen or removed by the user), the questions panel
// with its lesson films, the bank-slip and stock panels, the hand-held
// order panel, and opens the shortcuts window after login.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/floating_panel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

class Abertura : public ui::FormBase {
  Q_OBJECT
 public:
  Abertura();
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Resize() override;

  QLabel* l = nullptr;                // the logo
  QLabel* Label4 = nullptr;           // "choose a logo", while there is none
  ui::FloatingPanel* vbc = nullptr;   // the questions panel
  ui::FloatingPanel* vbgs = nullptr;  // bank slips
  ui::FloatingPanel* vbcf = nullptr;  // stock
  ui::ControlArray<QPushButton> CommandXPFree1{QStringLiteral("CommandXPFree1")};
  ui::ControlArray<QPushButton> CommandXPFree2{QStringLiteral("CommandXPFree2")};
  ui::ControlArray<QPushButton> CommandXPFree4{QStringLiteral("CommandXPFree4")};
  // The hand-held order panel, hidden at first; its content belongs to the
  // order exchange.
  ui::FloatingPanel* vbActiveContainer2 = nullptr;
  QComboBox* Combo1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text2 = nullptr;

  void CommandXPFree1_Click(int Index);
  void CommandXPFree2_Click(int Index);
  void CommandXPFree4_Click(int Index);
  // Click on Label4: a picture of the user's becomes the logo.
  void Label4_Click();
  // Double click on the logo: the logo file goes.
  void l_DblClick();
  // The questions panel, in front.
  void mostraperguntas();

 private:
  // Loads the logo of the data folder; false when a logo file exists and
  // cannot be read.
  bool carregalogo();
  void centraliza();
};

}  // namespace shell

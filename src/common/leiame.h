#pragma once
// Shows a text file of the documents folder, named by arquivoanexo, and lets
// the user go on only five seconds after the window was created.

#include "platform/ui/form_base.h"

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class ClockTimer;
}

namespace common {

class leiame : public ui::FormBase {
  Q_OBJECT
 public:
  leiame();

  void Form_Load() override;
  void Form_Activate() override;

  QGroupBox* Frame1 = nullptr;
  QPlainTextEdit* Text1 = nullptr;
  QPushButton* CommandXPFree1 = nullptr;  // "Entendi! Continue Por Favor"
  ui::ClockTimer* Timer1 = nullptr;

 private:
  void Timer1_Timer();
  void Frame1_Click();

  bool lido_ = false;
};

}  // namespace common

#pragma once
// The program that puts a downloaded main program in place of the
// installed one.

#include "platform/ui/form_base.h"

class QLabel;

namespace ui {
class ClockTimer;
}

namespace setup {

class troca : public ui::FormBase {
  Q_OBJECT
 public:
  troca();
  ui::ClockTimer* Timer1 = nullptr;
  void Timer1_Timer();
};

// The data folder's downloaded program (downloads/tarvendo).
QString programabaixado();

// The program: settings file, wait window, switch. Returns its exit code.
int runPemvira();

}  // namespace setup

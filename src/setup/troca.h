#pragma once
// The wait window of pemvira: after a pause it puts the downloaded main
// program in place of the installed one, when the update's signed manifest
// vouches for it, and ends the program.

#include "platform/ui/form_base.h"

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

}  // namespace setup

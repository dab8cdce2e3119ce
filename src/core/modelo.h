#pragma once
// The wait window that shows the company's name for three seconds and then
// opens the login form.

#include "platform/ui/form_base.h"

class QLabel;

namespace ui {
class ClockTimer;
}  // namespace ui

namespace core {

class modelo : public ui::FormBase {
  Q_OBJECT
 public:
  modelo();
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;

  QLabel* Label3 = nullptr;
  QLabel* l1 = nullptr;
  ui::ClockTimer* Timer1 = nullptr;

 private:
  void Timer1_Timer();
  void openLogin();

  qint16 ticks_ = 0;
  bool loginShown_ = false;
};

}  // namespace core

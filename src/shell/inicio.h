#pragma once
// The main window: menus, toolbar, the area where the forms open, and the
// status bar whose first panel echoes the last message.

#include "platform/ui/form_base.h"

class QMdiArea;
class QMenu;
class QMenuBar;
class QToolBar;

namespace ui {
class ClockTimer;
class FormRegistry;
class StatusBarPanels;
}

namespace shell {

class inicio : public ui::FormBase {
  Q_OBJECT
 public:
  inicio();
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QMenuBar* menu = nullptr;
  QMenu* Principal = nullptr;
  QMenu* confg = nullptr;
  QToolBar* Toolbar1 = nullptr;
  QMdiArea* mdi = nullptr;
  ui::StatusBarPanels* StatusBar1 = nullptr;
  // Keeps a copy of the settings file in the shared data folder.
  ui::ClockTimer* Timer1 = nullptr;

 private:
  void Timer1_Timer();
};

void registerForms(ui::FormRegistry& registry);

}  // namespace shell

// Forms shown as the program shows them, inside a main window's area, and
// another program taking the activation from them and giving it back in
// each order a platform may report it.
//
//   FormHarness h;
//   WindowArea area(h);  // forms shown free from now on open in its area
//   auto& f = h.open("cadastro");
//   for (const SwitchOrder& order : kSwitchOrders) {
//     SCOPED_TRACE(order.name);
//     area.switchToAnotherProgram(order);
//     ...
//   }
#pragma once

#include <QPointer>
#include <QWindow>

#include "support/form_harness.h"

class QMdiArea;
class QMdiSubWindow;

// How the program hears of the loss and of the return: the area drops or
// takes back its active child window before its main window stops or
// starts being the active window (as X11 reports it), after (offscreen), or
// never drops it.
enum class AreaHears { First, After, Never };

struct SwitchOrder {
  const char* name;
  AreaHears leaving;
  AreaHears returning;  // First or After
};

inline constexpr SwitchOrder kSwitchOrders[] = {
    {"area first, area first back", AreaHears::First, AreaHears::First},
    {"area first, window first back", AreaHears::First, AreaHears::After},
    {"window first, area first back", AreaHears::After, AreaHears::First},
    {"window first, window first back", AreaHears::After, AreaHears::After},
    {"window only", AreaHears::Never, AreaHears::After},
};

class WindowArea {
 public:
  // Opens a main window whose area takes every form shown free after this.
  explicit WindowArea(FormHarness& h);
  // Forms shown free open as windows of their own again.
  ~WindowArea();
  WindowArea(const WindowArea&) = delete;
  WindowArea& operator=(const WindowArea&) = delete;

  // Takes the form, loads it and shows it in the area as the active child
  // window, as the program shows a form made by its code.
  ui::FormBase& open(ui::FormBase* form);

  QMdiArea& area() const;
  ui::FormBase& window() const { return *window_; }
  // The child window holding the form, or nullptr.
  QMdiSubWindow* frame(const ui::FormBase& form) const;
  // The form's child window is the area's active one.
  bool isActiveChild(const ui::FormBase& form) const;

  // Another program's window becomes the active one; then the user clicks
  // the main window again, which gives the activation back to the child
  // window that had it.
  void switchToAnotherProgram(const SwitchOrder& order);
  // Only the first half: another program holds the activation after it.
  void leaveForAnotherProgram(AreaHears leaving);
  // The second half: the user clicks the child window of the form.
  void comeBackTo(ui::FormBase& form, AreaHears returning);

 private:
  void host(ui::FormBase& form);

  FormHarness& h_;
  QPointer<ui::FormBase> window_;
  QWindow otherProgram_;  // a window of no widget: the program knows nothing of it
};

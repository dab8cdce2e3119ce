// FormHarness: drives a form offscreen as a user would, with scripted
// dialogs (strict: anything unscripted is a test failure), a scripted shell
// and a fake clock installed for its lifetime, and a temporary data folder.
//
//   FormHarness h;
//   auto* f = new Cadastro;
//   h.open(f);
//   h.dialogs().expectQuestion("Confirma?").answer(ui::vbYes);
//   h.type("t(0)", "123");
//   h.pressEnter();
//   EXPECT_EQ(h.focusedName(), "t(1)");
//
// Every action settles posted events before it returns. The harness resets
// no program state: its fixture does (support/program_state.h).
#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QTemporaryDir>
#include <functional>

#include "platform/ui/form_base.h"
#include "support/fake_clock.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_shell.h"

// Acts on the next modal window once it is the active window, as a user
// would: for real modal windows (FormHarness::setRealModals, ProductionDialogs).
void whenModalIsUp(std::function<void(QWidget*)> act);

// A window with its frame, as it stands on the screen, with the style's
// title bar where the platform draws a lower one or none (offscreen): as a
// window manager would frame it where it was moved to, since move() places
// a window's frame, its title bar at that place and the window below it.
QRect screenFrame(const QWidget& window);

class FormHarness {
 public:
  FormHarness();
  // Reports unused expectations, deletes the forms it opened and the
  // registry's, and restores the seams it replaced.
  ~FormHarness();
  FormHarness(const FormHarness&) = delete;
  FormHarness& operator=(const FormHarness&) = delete;

  // Takes the form, loads it, shows it and waits until it is the active window.
  ui::FormBase& open(ui::FormBase* form);
  // The same through the registry (a free form; no host is set in tests).
  ui::FormBase& open(const QString& name);

  // Gives the control the focus as a click would, unless it has it, and types.
  void type(const QString& controlName, const QString& text);
  void pressKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void pressEnter() { pressKey(Qt::Key_Return); }
  void leave() { pressKey(Qt::Key_Tab); }
  // A mouse click on the control, or triggering a menu action of that name.
  void click(const QString& controlName);
  // Processes posted events until none are left.
  void settle();
  QString focusedName() const;

  ui::ScriptedDialogs& dialogs() { return dialogs_; }
  // Modal forms open as real modal windows through the production dialogs
  // (act on them with whenModalIsUp); message boxes and the rest stay scripted.
  void setRealModals(bool real) { dialogs_.realModals = real; }
  ui::ScriptedShell& shell() { return shell_; }
  ui::FakeClock& clock() { return clock_; }
  // The form opened last.
  ui::FormBase& form();
  QString dataFolder() const { return dataFolder_.path(); }

  // The harness made last of those alive, or nullptr.
  static FormHarness* live() { return live_; }

 private:
  QWidget* controlNamed(const QString& name);
  void activate(ui::FormBase& form);

  class Dialogs : public ui::ScriptedDialogs {
   public:
    bool realModals = false;
    int runModal(ui::FormBase& form) override;
  };

  Dialogs dialogs_;
  ui::ScriptedShell shell_;
  ui::FakeClock clock_;
  QTemporaryDir dataFolder_;
  ui::Dialogs* previousDialogs_;
  ui::Shell* previousShell_;
  ui::Clock* previousClock_;
  QList<QPointer<ui::FormBase>> owned_;
  QPointer<ui::FormBase> form_;
  FormHarness* outer_;
  static inline FormHarness* live_ = nullptr;
};

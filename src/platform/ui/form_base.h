// FormBase: a form of the system. Each form derives from it, builds its
// controls with a FormBuilder and overrides the Form_ handlers it needs.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QMdiSubWindow;

namespace ui {

class ControlEvents;

// UnloadMode of Form_QueryUnload: why the form is closing.
inline constexpr int vbFormControlMenu = 0;  // the window's close button
inline constexpr int vbFormCode = 1;         // Unload from code
inline constexpr int vbAppWindows = 2;
inline constexpr int vbAppTaskManager = 3;
inline constexpr int vbFormMDIForm = 4;  // the main window is closing

class FormBase : public QWidget {
  Q_OBJECT
 public:
  // name is the form's objectName, the name it is known by ("cadastro").
  explicit FormBase(const QString& name, QWidget* parent = nullptr);
  ~FormBase() override;

  // Handlers of the form's events; empty unless a form overrides them.
  virtual void Form_Load() {}
  // When the form becomes the active window or the active MDI child; after
  // a modal form it opened closes, only if setReactivatesAfterModal(true).
  // Switching to another program and back, or closing a message box (the
  // platform's or a form marked setMessageBox), does not run it, unless
  // setReactivatesAfterMessageBox(true): then a box it shows outside its own
  // Form_Activate runs it again as it closes. Form_Deactivate runs exactly when a Form_Activate will follow:
  // as another form or window of the program takes the activation, before that form's Form_Activate.
  // Either way the form becomes formatual, except a window whose active MDI
  // child is a form: that child stays the current form.
  virtual void Form_Activate() {}
  virtual void Form_Deactivate() {}
  // Closing runs both, in this order; a non-zero Cancel keeps the form open.
  virtual void Form_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/) {}
  virtual void Form_Unload(int& /*Cancel*/) {}
  virtual void Form_Resize() {}

  // Runs Form_Load once; showing a form loads it first.
  void load();
  // Loaded and not unloaded since.
  bool isLoaded() const { return loaded_; }
  // Unloads the form as its own code asks: false when a handler cancelled.
  bool closeForm(int unloadMode = vbFormCode);

  void setReactivatesAfterModal(bool reactivates) { reactivatesAfterModal_ = reactivates; }
  bool reactivatesAfterModal() const { return reactivatesAfterModal_; }
  void setReactivatesAfterMessageBox(bool reactivates) { reactivatesAfterMessageBox_ = reactivates; }
  // A form that is the program's message box: the forms under it take its
  // coming and going as they take a message box's.
  void setMessageBox(bool isBox) { messageBox_ = isBox; }
  bool isMessageBox() const { return messageBox_; }
  void setModalResult(int result) { modalResult_ = result; }
  int modalResult() const { return modalResult_; }

  // The control that has the focus runs its LostFocus, as a click on a
  // button would run it, and keeps the focus. Every action of the form's
  // menus (chosen from the menu or by its shortcut, which move no focus)
  // does this before its handlers run. False when the control refused
  // what it holds (a number box's text that is no number, or its LostFocus
  // called refuseExit): the action then does not run, whether chosen by
  // its shortcut, in a menu (mouse or keys) or by its tool button.
  bool finishEditing();
  // The focused control's exit is still to run (finishEditing would run it).
  bool exitPending() const;
  // The focused control refused what it holds as a click took the focus
  // from it, and said so; asked once.
  bool takeRefusedByClick();
  // A LostFocus that refuses what its control holds, told and with the
  // focus back in the control, says so: the control's next exit, or a
  // menu action, runs it again.
  void refuseExit();

  // The controls the builder made, in the order it made them.
  QList<QWidget*> controls() const;
  // One of controls() by name, without regard to case ("t(0)", "Command1"); nullptr if none.
  QWidget* control(const QString& name) const;
  template <class W>
  W* control(const QString& name) const {
    return qobject_cast<W*>(control(name));
  }

 signals:
  void hidden();    // hidden or closed: a modal run ends
  void unloaded();  // closed with no handler cancelling

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class FormBuilder;
  void addControl(QWidget* control) { controls_.append(control); }
  void removeControl(QWidget* control) { controls_.removeAll(control); }
  ControlEvents& controlEvents();

  bool activeNow() const;
  void updateActivation();
  bool anotherHoldsActivation() const;
  void settleLoss();
  void settlePendingLoss();
  void forgetLoss();
  void deactivateOthers();
  static void noteFocusWindow();
  void watchSubWindow();
  void watchNumberBoxes();

  QList<QPointer<QWidget>> controls_;
  ControlEvents* controlEvents_ = nullptr;
  QPointer<QMdiSubWindow> subWindow_;
  QMetaObject::Connection subWindowWatch_;
  bool loaded_ = false;
  bool active_ = false;
  bool skipNextActivate_ = false;
  bool lossPending_ = false;  // lost the activation to no box or modal form: where it went is not known yet
  bool reactivatesAfterModal_ = false;
  bool reactivatesAfterMessageBox_ = false;
  bool activating_ = false;  // inside Form_Activate
  bool messageBox_ = false;
  int unloadMode_ = vbFormControlMenu;
  int modalResult_ = 0;
};

}  // namespace ui

// The one event filter of a form: the key, focus and mouse events of its
// controls reach the form's handlers through it. Made by FormBuilder; it
// is also the context of the builder's signal connections, so deleting it
// cuts the form's handlers off from its controls.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>

class QKeyEvent;

namespace ui {

class ControlEvents : public QObject {
 public:
  struct Handlers {
    std::function<void(int& KeyAscii)> keyPress;
    std::function<void(int& KeyCode, int Shift)> keyDown;
    std::function<void(int& KeyCode, int Shift)> keyUp;
    std::function<void()> gotFocus;
    std::function<void()> lostFocus;
    std::function<void()> click;  // controls without a clicked signal
    std::function<void()> dblClick;
  };

  explicit ControlEvents(QObject* parent) : QObject(parent) {}
  // The handlers of a control, filtering its events from now on.
  Handlers& of(QWidget* control);
  // When its user typed in the control that has the focus (or chose in
  // it) since it took the focus, its LostFocus runs, as the focus leaving
  // it for a button would run it. The control keeps the focus; leaving it
  // later runs its LostFocus again only when its user typed in it since:
  // one exit per typing. False when a number box refused its text, or the
  // control's LostFocus refused it (refuseExit).
  bool leaveFocused();
  // The focused control was typed in (or refused what it holds) and its
  // exit has not run for it: leaveFocused would run it.
  bool exitPending() const { return focused_ && edited_; }
  // The focused control refused what it holds as a click took the focus
  // from it (told already); the next call says false.
  bool takeRefusedByClick() { return std::exchange(refusedByClick_, false); }
  // Called by a LostFocus that refuses what its control holds (told, the
  // focus back in it).
  void refuseExit() { refused_ = true; }
  // The form closes: the control that has the focus is left without its
  // exit, as the closing takes the focus from it.
  void forgetFocused() {
    focused_ = nullptr;
    edited_ = exited_ = refusedByClick_ = false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool keyPress(QWidget* control, QKeyEvent* event, Handlers h);
  void gotFocus(QWidget* control);
  // False when the control refused its text: a number box's (no handler
  // ran) or its handler's (refuseExit).
  bool lostFocus(QWidget* control);
  void runHandler(QWidget* control, std::function<void()> Handlers::*which);

  QHash<QObject*, Handlers> handlers_;
  // The control the form's handlers last saw gain the focus: focus leaving
  // for a message box, popup or menu and coming back does not change it.
  QPointer<QWidget> focused_;
  bool edited_ = false;  // its user typed in focused_, or chose in it, since it took the focus
  bool exited_ = false;  // focused_'s LostFocus ran for what was typed in it (leaveFocused)
  bool refused_ = false;  // the LostFocus running refused its control's text
  bool refusedByClick_ = false;  // the last exit, taken by a click, refused
  QObject* replaying_ = nullptr;  // a key sent in place of the typed one
};

}  // namespace ui

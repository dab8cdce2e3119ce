#include "platform/ui/control_events.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "platform/ui/keys.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"

namespace ui {
namespace {

bool isTab(const QKeyEvent& e) { return e.key() == Qt::Key_Tab || e.key() == Qt::Key_Backtab; }

int virtualKeyOf(const QKeyEvent& e) { return virtualKeyFromQt(e.key(), e.modifiers().testFlag(Qt::KeypadModifier)); }

// The key that types a KeyAscii a handler put in place of the typed one.
int qtKeyOfAscii(int keyAscii) {
  switch (keyAscii) {
    case vbKeyReturn:
      return Qt::Key_Return;
    case vbKeyBack:
      return Qt::Key_Backspace;
    case vbKeyEscape:
      return Qt::Key_Escape;
    default:
      return QChar(keyAscii).toUpper().unicode();
  }
}

}  // namespace

ControlEvents::Handlers& ControlEvents::of(QWidget* control) {
  if (!handlers_.contains(control)) {
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this, [this](QObject* gone) { handlers_.remove(gone); });
    const auto edited = [this, control] {
      if (focused_ != control) return;
      edited_ = true;
      exited_ = false;
      refusedByClick_ = false;
    };
    if (auto* box = qobject_cast<QLineEdit*>(control)) connect(box, &QLineEdit::textEdited, this, edited);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
      connect(combo, &QComboBox::activated, this, edited);
      if (QLineEdit* box = combo->lineEdit()) connect(box, &QLineEdit::textEdited, this, edited);
    }
  }
  return handlers_[control];
}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event) {
  if (watched == replaying_) return false;
  const auto it = handlers_.constFind(watched);
  if (it == handlers_.constEnd()) return false;
  auto* control = static_cast<QWidget*>(watched);
  // Handlers are copied before they run: one may load controls, which
  // changes the table.
  switch (event->type()) {
    case QEvent::KeyPress:
      return keyPress(control, static_cast<QKeyEvent*>(event), it.value());
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      int KeyCode = virtualKeyOf(*key);
      const auto keyUp = it.value().keyUp;
      if (!keyUp || key->isAutoRepeat() || isTab(*key) || KeyCode == 0) return false;
      keyUp(KeyCode, shiftState(key->modifiers()));
      return KeyCode == 0;
    }
    case QEvent::FocusIn:
      gotFocus(control);
      return false;
    case QEvent::FocusOut:
      switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
          return false;  // the focus comes back here
        default:
          break;
      }
      if (focused_ != control) return false;
      if (exited_ && !edited_) {
        // Its exit ran already for what was typed, and nothing since.
        focused_ = nullptr;
        exited_ = false;
      } else {
        const bool byClick = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        refusedByClick_ = !lostFocus(control) && byClick;
      }
      return false;
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton && control->rect().contains(mouse->position().toPoint()))
        runHandler(control, &Handlers::click);
      return false;
    }
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) runHandler(control, &Handlers::dblClick);
      return false;
    default:
      return false;
  }
}

// KeyDown, then KeyPress with the character the key types. Tab moves the
// focus and reaches neither.
bool ControlEvents::keyPress(QWidget* control, QKeyEvent* event, Handlers h) {
  if (isTab(*event)) return false;
  const QPointer<QWidget> alive(control);
  if (int KeyCode = virtualKeyOf(*event); h.keyDown && KeyCode != 0) {
    h.keyDown(KeyCode, shiftState(event->modifiers()));
    if (KeyCode == 0 || !alive) return true;
  }
  const int typed = keyAsciiOf(*event);
  if (!h.keyPress || typed == 0) return false;
  int KeyAscii = typed;
  h.keyPress(KeyAscii);
  if (!alive || KeyAscii == 0) return true;
  if (KeyAscii == typed) return false;
  QKeyEvent replaced(QEvent::KeyPress, qtKeyOfAscii(KeyAscii), event->modifiers() & (Qt::ShiftModifier | Qt::KeypadModifier),
                     QString(QChar(KeyAscii)), event->isAutoRepeat(), event->count());
  replaying_ = control;
  QCoreApplication::sendEvent(control, &replaced);
  replaying_ = nullptr;
  return true;
}

void ControlEvents::gotFocus(QWidget* control) {
  if (focused_ == control) return;  // back from a message box, popup or menu
  // The focus moved while the window was inactive: the control that had it
  // leaves first.
  if (focused_) lostFocus(focused_);
  focused_ = control;
  edited_ = false;
  exited_ = false;
  auto* box = qobject_cast<QLineEdit*>(control);
  const QString before = box ? box->text() : QString();
  runHandler(control, &Handlers::gotFocus);
  // A text the handler put in the box as the focus came is selected, so
  // what is typed next replaces it, unless the handler chose a selection
  // or placed the caret itself.
  if (box && box->text() != before && !focusSelectionPending(box) && !box->hasSelectedText() &&
      box->cursorPosition() == box->text().size())
    selectOnFocus(box, FocusSelection::WholeText);
}

bool ControlEvents::leaveFocused() {
  const QPointer<QWidget> control = focused_;
  if (!control || !edited_) return true;
  refusedByClick_ = false;
  if (!lostFocus(control)) return false;
  // Still in the box (a message box its exit showed may have given the
  // focus back meanwhile): it is left later without running its exit
  // again, unless typed in.
  if (control && (!focused_ || focused_ == control) && control->window()->focusWidget() == control) {
    focused_ = control;
    edited_ = false;
    exited_ = true;
  }
  return true;
}

bool ControlEvents::lostFocus(QWidget* control) {
  focused_ = nullptr;
  edited_ = false;
  refused_ = false;
  // A number box's text that reads as no number is refused in its place,
  // and its handler computes nothing from it.
  auto* box = qobject_cast<QLineEdit*>(control);
  bool left = !box || leaveNumberBox(*box);
  if (left) {
    runHandler(control, &Handlers::lostFocus);
    left = !refused_;
  }
  // Refused, the focus given back to it: its next exit, or a menu action,
  // looks again, as if typed in. The window's focus widget, not the focus
  // itself, which comes back only once the window is active again after a
  // message box.
  if (!left && control && control->window()->focusWidget() == control) {
    focused_ = control;
    edited_ = true;
    exited_ = false;
  }
  return left;
}

void ControlEvents::runHandler(QWidget* control, std::function<void()> Handlers::*which) {
  const auto it = handlers_.constFind(control);
  if (it == handlers_.constEnd() || !(it.value().*which)) return;
  const std::function<void()> handler = it.value().*which;
  handler();
}

}  // namespace ui

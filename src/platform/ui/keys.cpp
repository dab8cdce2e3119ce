#include "platform/ui/keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <utility>

namespace ui {
namespace {

// Keys whose codes differ between the two platforms. Letters, digits,
// function keys and the keypad are ranges handled in the functions below;
// punctuation gets the codes a US keyboard reports.
constexpr std::pair<int, int> kKeys[] = {
    {vbKeyBack, Qt::Key_Backspace},
    {vbKeyTab, Qt::Key_Tab},
    {vbKeyTab, Qt::Key_Backtab},
    {vbKeyClear, Qt::Key_Clear},
    {vbKeyReturn, Qt::Key_Return},
    {vbKeyReturn, Qt::Key_Enter},
    {vbKeyShift, Qt::Key_Shift},
    {vbKeyControl, Qt::Key_Control},
    {vbKeyMenu, Qt::Key_Alt},
    {vbKeyPause, Qt::Key_Pause},
    {vbKeyCapital, Qt::Key_CapsLock},
    {vbKeyEscape, Qt::Key_Escape},
    {vbKeySpace, Qt::Key_Space},
    {vbKeyPageUp, Qt::Key_PageUp},
    {vbKeyPageDown, Qt::Key_PageDown},
    {vbKeyEnd, Qt::Key_End},
    {vbKeyHome, Qt::Key_Home},
    {vbKeyLeft, Qt::Key_Left},
    {vbKeyUp, Qt::Key_Up},
    {vbKeyRight, Qt::Key_Right},
    {vbKeyDown, Qt::Key_Down},
    {vbKeyPrint, Qt::Key_Print},
    {vbKeyInsert, Qt::Key_Insert},
    {vbKeyDelete, Qt::Key_Delete},
    {vbKeyHelp, Qt::Key_Help},
    {vbKeyNumlock, Qt::Key_NumLock},
    {vbKeyScrollLock, Qt::Key_ScrollLock},
    {186, Qt::Key_Semicolon},
    {187, Qt::Key_Equal},
    {188, Qt::Key_Comma},
    {189, Qt::Key_Minus},
    {190, Qt::Key_Period},
    {191, Qt::Key_Slash},
    {192, Qt::Key_QuoteLeft},
    {219, Qt::Key_BracketLeft},
    {220, Qt::Key_Backslash},
    {221, Qt::Key_BracketRight},
    {222, Qt::Key_Apostrophe},
};

int keypadVirtualKey(int qtKey) {
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return vbKeyNumpad0 + (qtKey - Qt::Key_0);
  switch (qtKey) {
    case Qt::Key_Asterisk:
      return vbKeyMultiply;
    case Qt::Key_Plus:
      return vbKeyAdd;
    case Qt::Key_Minus:
      return vbKeySubtract;
    case Qt::Key_Period:
    case Qt::Key_Comma:
      return vbKeyDecimal;
    case Qt::Key_Slash:
      return vbKeyDivide;
    default:
      return 0;
  }
}

// Modifiers held by sendKey between a key sent down and the same key sent up.
Qt::KeyboardModifiers heldModifiers;

Qt::KeyboardModifier modifierOf(int virtualKey) {
  switch (virtualKey) {
    case vbKeyShift:
      return Qt::ShiftModifier;
    case vbKeyControl:
      return Qt::ControlModifier;
    case vbKeyMenu:
      return Qt::AltModifier;
    default:
      return Qt::NoModifier;
  }
}

// The text a key types, as the keyboard would give it without Shift.
QString textOf(int virtualKey) {
  if (virtualKey >= vbKeyA && virtualKey <= vbKeyZ) {
    const QChar c(virtualKey);
    return heldModifiers.testFlag(Qt::ShiftModifier) ? QString(c) : QString(c.toLower());
  }
  if (virtualKey >= vbKey0 && virtualKey <= vbKey9) return QString(QChar(virtualKey));
  if (virtualKey >= vbKeyNumpad0 && virtualKey <= vbKeyNumpad0 + 9) return QString(QChar('0' + virtualKey - vbKeyNumpad0));
  switch (virtualKey) {
    case vbKeyBack:
    case vbKeyTab:
    case vbKeyReturn:
    case vbKeyEscape:
    case vbKeySpace:
      return QString(QChar(virtualKey));
    default:
      return {};
  }
}

}  // namespace

int virtualKeyFromQt(int qtKey, bool keypad) {
  if (keypad) {
    if (const int vk = keypadVirtualKey(qtKey)) return vk;
  }
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return qtKey;  // same codes on both platforms
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F16) return vbKeyF1 + (qtKey - Qt::Key_F1);
  for (const auto& [vk, qt] : kKeys)
    if (qt == qtKey) return vk;
  return 0;
}

int qtKeyFromVirtualKey(int virtualKey) {
  if ((virtualKey >= vbKeyA && virtualKey <= vbKeyZ) || (virtualKey >= vbKey0 && virtualKey <= vbKey9)) return virtualKey;
  if (virtualKey >= vbKeyNumpad0 && virtualKey <= vbKeyNumpad0 + 9) return Qt::Key_0 + (virtualKey - vbKeyNumpad0);
  switch (virtualKey) {
    case vbKeyMultiply:
      return Qt::Key_Asterisk;
    case vbKeyAdd:
      return Qt::Key_Plus;
    case vbKeySubtract:
      return Qt::Key_Minus;
    case vbKeyDecimal:
      return Qt::Key_Period;
    case vbKeyDivide:
      return Qt::Key_Slash;
    default:
      break;
  }
  if (virtualKey >= vbKeyF1 && virtualKey <= vbKeyF1 + 15) return Qt::Key_F1 + (virtualKey - vbKeyF1);
  for (const auto& [vk, qt] : kKeys)  // the first pair of a code is its main key
    if (vk == virtualKey) return qt;
  return 0;
}

int shiftState(Qt::KeyboardModifiers modifiers) {
  return (modifiers.testFlag(Qt::ShiftModifier) ? vbShiftMask : 0) | (modifiers.testFlag(Qt::ControlModifier) ? vbCtrlMask : 0) |
         (modifiers.testFlag(Qt::AltModifier) ? vbAltMask : 0);
}

int keyAsciiOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 0;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vbKeyReturn;
    case Qt::Key_Backspace:
      return vbKeyBack;
    case Qt::Key_Escape:
      return vbKeyEscape;
    default:
      break;
  }
  // The box's own commands that change no text are no typed characters:
  // select-all and copy reach the box whatever its key filter lets in.
  if (event.matches(QKeySequence::SelectAll) || event.matches(QKeySequence::Copy)) return 0;
  // Ctrl+letter gives its control code (Ctrl+A is 1).
  if (event.modifiers().testFlag(Qt::ControlModifier) && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
    return event.key() - Qt::Key_A + 1;
  const QString text = event.text();
  if (text.size() != 1) return 0;
  const QChar c = text.at(0);
  return c.isPrint() || c.unicode() < 32 ? c.unicode() : 0;
}

void sendKey(int virtualKey, bool keyDown) {
  if (const Qt::KeyboardModifier m = modifierOf(virtualKey); m != Qt::NoModifier) heldModifiers.setFlag(m, keyDown);
  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  const int qtKey = qtKeyFromVirtualKey(virtualKey);
  if (!target || !qtKey) return;
  Qt::KeyboardModifiers modifiers = heldModifiers;
  if (virtualKey >= vbKeyNumpad0 && virtualKey <= vbKeyDivide) modifiers |= Qt::KeypadModifier;
  QCoreApplication::postEvent(
      target, new QKeyEvent(keyDown ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, modifiers, textOf(virtualKey)));
}

}  // namespace ui

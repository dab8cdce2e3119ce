// Key codes of the forms' handlers: the character codes a KeyPress handler
// receives (KeyAscii), the virtual-key codes of KeyDown/KeyUp and the Shift
// state bits, with the mapping to and from Qt's keys.
#pragma once

#include <Qt>

class QKeyEvent;

namespace ui {

// Character codes (KeyAscii) and virtual-key codes share these values.
inline constexpr int vbKeyBack = 8;
inline constexpr int vbKeyTab = 9;
inline constexpr int vbKeyClear = 12;
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyShift = 16;
inline constexpr int vbKeyControl = 17;
inline constexpr int vbKeyMenu = 18;  // Alt
inline constexpr int vbKeyPause = 19;
inline constexpr int vbKeyCapital = 20;
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbKeySpace = 32;
inline constexpr int vbKeyPageUp = 33;
inline constexpr int vbKeyPageDown = 34;
inline constexpr int vbKeyEnd = 35;
inline constexpr int vbKeyHome = 36;
inline constexpr int vbKeyLeft = 37;
inline constexpr int vbKeyUp = 38;
inline constexpr int vbKeyRight = 39;
inline constexpr int vbKeyDown = 40;
inline constexpr int vbKeyPrint = 42;
inline constexpr int vbKeyInsert = 45;
inline constexpr int vbKeyDelete = 46;
inline constexpr int vbKeyHelp = 47;

inline constexpr int vbKey0 = 48, vbKey1 = 49, vbKey2 = 50, vbKey3 = 51, vbKey4 = 52, vbKey5 = 53, vbKey6 = 54, vbKey7 = 55,
                     vbKey8 = 56, vbKey9 = 57;

inline constexpr int vbKeyA = 65, vbKeyB = 66, vbKeyC = 67, vbKeyD = 68, vbKeyE = 69, vbKeyF = 70, vbKeyG = 71, vbKeyH = 72,
                     vbKeyI = 73, vbKeyJ = 74, vbKeyK = 75, vbKeyL = 76, vbKeyM = 77, vbKeyN = 78, vbKeyO = 79, vbKeyP = 80,
                     vbKeyQ = 81, vbKeyR = 82, vbKeyS = 83, vbKeyT = 84, vbKeyU = 85, vbKeyV = 86, vbKeyW = 87, vbKeyX = 88,
                     vbKeyY = 89, vbKeyZ = 90;

inline constexpr int vbKeyNumpad0 = 96;  // vbKeyNumpad0 + n is the keypad digit n
inline constexpr int vbKeyMultiply = 106;
inline constexpr int vbKeyAdd = 107;
inline constexpr int vbKeySubtract = 109;
inline constexpr int vbKeyDecimal = 110;
inline constexpr int vbKeyDivide = 111;

inline constexpr int vbKeyF1 = 112, vbKeyF2 = 113, vbKeyF3 = 114, vbKeyF4 = 115, vbKeyF5 = 116, vbKeyF6 = 117, vbKeyF7 = 118,
                     vbKeyF8 = 119, vbKeyF9 = 120, vbKeyF10 = 121, vbKeyF11 = 122, vbKeyF12 = 123;

inline constexpr int vbKeyNumlock = 144;
inline constexpr int vbKeyScrollLock = 145;

// Shift state bits of KeyDown/KeyUp.
inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;

// Virtual-key code of a Qt key; keypad tells a keypad key from the main one.
// 0 for keys that have no virtual-key code.
int virtualKeyFromQt(int qtKey, bool keypad = false);
// Qt key of a virtual-key code (keypad codes give the plain key); 0 if none.
int qtKeyFromVirtualKey(int virtualKey);

// Shift state bits of Qt modifiers.
int shiftState(Qt::KeyboardModifiers modifiers);

// The KeyAscii a key press produces, 0 when it produces no character
// (arrows, function keys, Tab, which moves the focus instead, and the
// box's select-all and copy, which change no text).
int keyAsciiOf(const QKeyEvent& event);

// Posts one key-press (keyDown) or key-release for the key to the widget that
// has the focus, so the handler that calls it finishes first. Shift, Control
// and Alt sent down stay held for the keys that follow until sent up.
void sendKey(int virtualKey, bool keyDown);

}  // namespace ui

#pragma once
// Widths measured in a widget's own font. Forms give their sizes in twips,
// made for another font; where such a size would cut a text box's text, the
// form asks here for what the box needs.

#include <QString>

class QLineEdit;
class QWidget;

namespace ui {

// The widest text a Qt input mask shows: digits where it takes digits,
// capitals where it takes letters, its literals as they stand.
QString widestMaskText(const QString& qtMask);

// The width a text box needs to show `text` whole, its frame and margins
// included; `boxWidthForChars`, to show `chars` digits.
int boxWidthForText(const QLineEdit& box, const QString& text);
int boxWidthForChars(const QLineEdit& box, int chars);

// The box's minimum width becomes what its mask needs, or else what its
// maximum length needs when that is `upTo` characters or fewer, and at least
// what its placeholder needs. A box with none of them is left alone.
void fitBoxToLength(QLineEdit& box, int upTo = 20);

// A code box is as wide as its code: a box of a maximum length up to
// CodeLength characters and no mask, whose form set no maximum width of
// its own, is at most CodeWidthTimes its code wide, or CodeRoomChars
// characters when that is more. In a layout the box keeps the place the
// layout gives it, standing at its leading edge with the rest left empty:
// the layout's hints stay as they were, so the form keeps its size and its
// other controls their places, and a box whose maximum length grows past a
// code's takes its whole place again. A box placed by hand gets that width
// as its maximum. The same for every such box under `root` (a combo box's
// or a spin box's own editor excepted); FormBase does it for every form as
// it loads and as it shows.
inline constexpr int CodeLength = 6;
inline constexpr int CodeWidthTimes = 4;
inline constexpr int CodeRoomChars = 10;
void keepCodeBoxNarrow(QLineEdit& box);
void keepCodeBoxesNarrow(QWidget& root);

// The width a window needs for its title to show whole in its title bar:
// the title in a bold face of the window's font, beside the window's icon
// and its three buttons, each as wide as the style's title bar is high.
int titleBarWidth(const QWidget& window, const QString& title);
// A window's title as the window manager shows it: the platform ends it
// with " — " and the program's name.
QString shownWindowTitle(const QString& title);

}  // namespace ui

#pragma once
// What a user would find cut on a form as it stands on screen: one line a
// fault, naming the form, the widget (by its path of names from the form),
// what is cut and by how much.
//
//   QStringList f = layoutcheck::windowFaults("cadastro", frame->size(), {room, "the main window's form area"});
//   f += layoutcheck::widgetFaults(form);

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace layoutcheck {

// The space a window opens in.
struct Room {
  QSize size;
  QString name;  // "the screen", "the main window's form area"
};

// The window, frame and title bar included, against its room.
QStringList windowFaults(const QString& form, const QSize& frame, const Room& room);

// Where the window stands, frame and title bar included, against the place
// it must stay in (the main window's area below its toolbar): the edges it
// passes and by how much.
QStringList placeFaults(const QString& form, const QRect& frame, const QRect& place, const QString& placeName);

// Every widget the user sees on root, with each page of its tab widgets and
// each floating panel it shows over itself in turn (changing pages and
// showing panels without telling the form), checked for:
//   - a child lying outside its parent (scrolled contents excepted);
//   - a widget hidden in part under a later sibling that paints over it;
//   - a container smaller than its layout's minimum (squashed contents);
//   - a caption wider or taller than its widget by the widget's own font and
//     the style's margins: labels, buttons, check boxes, radio buttons, group
//     box titles, tab texts and grid column headings;
//   - the items a tree, list or list box holds at opening, each within its place;
//   - a text box narrower than its placeholder; narrower than its mask, or
//     than its maximum length where that is FullLength characters or fewer;
//     any other narrower than MinimumChars characters (a longer text
//     scrolls); a text box or list box lower than one line of its font.
QStringList widgetFaults(QWidget& root);

// The code boxes of root, in the same turns: a box of a maximum length up
// to CodeLength and no mask wider than CodeWidthTimes its code, or than
// CodeRoomChars characters when that is more, by over a character.
QStringList codeBoxFaults(QWidget& root);

// The cells every grid and every list in report view of root shows (with
// each page of its tab widgets and each floating panel it shows over
// itself, in turn), checked for a value of up to ui::WholeCellChars
// characters that its column cuts (a code, a number, a key, a CNPJ, an
// amount), and for a longer value cut there that shows no tip with its
// whole text when the mouse rests on it.
QStringList cellFaults(QWidget& root);

// A text box with a maximum length up to this many characters shows them all.
inline constexpr int FullLength = 20;
// The fewest characters any other text box shows.
inline constexpr int MinimumChars = 4;
// A box of a maximum length up to CodeLength holds a code, and is at most
// CodeWidthTimes as wide as it, or CodeRoomChars characters.
inline constexpr int CodeLength = 6;
inline constexpr int CodeWidthTimes = 4;
inline constexpr int CodeRoomChars = 10;

// The widget as faults name it: its path of names from root ("cadastro >
// gr > SSTab1 > page \"Dados do Cliente\" > t(9)").
QString pathOf(const QWidget& widget, const QWidget& root);

}  // namespace layoutcheck

#pragma once
// Boxes that hold a number, and among them amount boxes (money): rules of
// the house that the layer keeps for every form, so that no form forgets
// them once it has said which boxes they are.
//
// - A number box takes at its exit only a text that reads as a number: a
//   sign, digits (with the points that group thousands) and one decimal
//   comma or point; an empty box reads as nothing typed. Any other text
//   ("abc", "31/12/2027") is told in words as the user leaves the box; the
//   box keeps it and the focus, and the form's exit handler does not run,
//   so nothing is computed from it.
// - An amount box shows its number as an amount (Money::formatKept: two
//   decimals, the decimal comma, the thousands grouped, "0,00" when empty,
//   all four decimals of an amount that has more), whenever a form puts a
//   text in it and as its user leaves it. A text that reads as no number
//   is left as it stands; one beyond what an amount column holds is told
//   as a number that is no number is.
// - A number box declared by the column it is saved to takes only the
//   numbers that column holds (a smallint's -32.768 to 32.767, an
//   integer's, a double's); one beyond them is told in words as the box is
//   left, as a text that is no number is, so that no save reaches the
//   database with it.
//
//   ui::setNumberBox(*m[3], "BNC", "produtos", "quant");  // a quantity
//   ui::setNumberBox(*m[0], ui::NumberBox::Amount);        // a price
//
// FormBase watches the number boxes of a form as it loads and as it shows,
// wherever in the form's making they were declared; the exit is the one
// LostFocus of the form's controls (ControlEvents).

#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

#include "platform/db/money.h"
#include "platform/db/types.h"

class QLineEdit;
class QWidget;

namespace ui {

enum class NumberBox { Number, Amount };

void setNumberBox(QLineEdit& box, NumberBox kind = NumberBox::Number);
// An amount box whose blank means "nothing typed": it stays blank (in
// place of "0,00"), so that the save can leave its column as it was.
void setBlankKept(QLineEdit& box);
// Several boxes of one kind: ui::setNumberBoxes({m[1], m[4]}, ui::NumberBox::Amount).
void setNumberBoxes(std::initializer_list<QLineEdit*> boxes, NumberBox kind = NumberBox::Number);
// A number box taking what the column `table`.`column` of `catalog` holds,
// as the schema declares it (a CommandError where it declares no such
// column); a column of money makes it an amount box, a text column of n
// characters one of n digits.
void setNumberBox(QLineEdit& box, const QString& catalog, const QString& table, const QString& column);
// The same by the column's type, where the box is saved to columns of
// several tables of one type.
void setNumberBox(QLineEdit& box, db::ColumnType column);

// The numbers a box takes: what its column holds.
struct NumberRange {
  double lowest = 0;
  double highest = 0;
};
// The range of a number box declared by its column; nothing for a box
// declared without one (an amount box takes largestAmount()).
std::optional<NumberRange> numberRangeOf(const QLineEdit& box);
// The number a box's text reads as, as a number box takes it; nothing for
// a blank box or a text that is no number.
std::optional<double> numberOf(const QString& text);

// What the box was declared, if anything.
std::optional<NumberBox> numberBoxOf(const QLineEdit& box);

// Whether a box's text reads as a number, as a number box takes it (blank
// included).
bool readsAsNumber(const QString& text);
// The amount a box's text reads as: blank is 0; "1.234,5", "-12,30" and
// "1.234" in the Brazilian way, "1234.5" and "12" as a program writes
// them; nothing for any other text or one out of range.
std::optional<db::Money> amountOf(const QString& text);
// The text an amount box shows for `text`: the amount as formatKept, or the
// text itself where it reads as no amount.
QString amountText(const QString& text);

// The exit of a number box: true when its text reads as a number (an
// amount box now showing its amount); false, once the user is told and the
// focus is back in the box, when it does not.
bool leaveNumberBox(QLineEdit& box);
// The largest amount a box takes: what an amount column holds.
db::Money largestAmount();
// A minus typed in an amount box whose amount may not be negative is told,
// not dropped without a word; the caller drops the key.
void tellNoNegative(const QLineEdit& box);
// How the refusal is told (the program's message box, with its title);
// without one, the platform's dialogs show it.
void setNumberBoxNotice(std::function<void(const QString& text)> notice);

// The number boxes under root (root included), each once.
QList<QLineEdit*> numberBoxesOf(QWidget& root);

}  // namespace ui

#pragma once
// What a text box selects when it gains the focus. Called from the box's
// GotFocus handler; the selection is made once the focus has settled, so
// the click that brought the focus does not undo it.

class QLineEdit;
class QPlainTextEdit;

namespace ui {

enum class FocusSelection {
  // From the start over the box's maximum length: the whole text of a box
  // with a limit; in a box without one, nothing, the caret at the start.
  UpToMaxLength,
  // The whole text, whatever the box's limit.
  WholeText,
};

void selectOnFocus(QLineEdit* box, FocusSelection how);
// A box of many lines has no limit: its whole text.
void selectOnFocus(QPlainTextEdit* box);
// Whether a selection asked for is still to be made in the box.
bool focusSelectionPending(const QLineEdit* box);

}  // namespace ui

#include "platform/ui/widgets/select_on_focus.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace ui {

namespace {
// QLineEdit's own maximum: the box has no limit of its own.
constexpr int kNoLimit = 32767;
// Set on a box between the request of its selection and the selection.
constexpr char kPending[] = "tarvendoFocusSelectionPending";
}  // namespace

// The box is each call's context: a box deleted meanwhile drops it.

void selectOnFocus(QLineEdit* box, FocusSelection how) {
  box->setProperty(kPending, true);
  QMetaObject::invokeMethod(
      box,
      [box, how] {
        box->setProperty(kPending, QVariant());
        if (how == FocusSelection::WholeText)
          box->selectAll();
        else if (box->maxLength() < kNoLimit)
          box->setSelection(0, box->maxLength());
        else
          box->setCursorPosition(0);
      },
      Qt::QueuedConnection);
}

bool focusSelectionPending(const QLineEdit* box) { return box->property(kPending).toBool(); }

void selectOnFocus(QPlainTextEdit* box) {
  QMetaObject::invokeMethod(
      box, [box] { box->selectAll(); }, Qt::QueuedConnection);
}

}  // namespace ui

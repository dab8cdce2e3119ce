#include "platform/ui/widgets/select_on_focus.h"

#include <QLineEdit>

namespace ui {

namespace {
// QLineEdit's own maximum: the box has no limit of its own.
constexpr int kNoLimit = 32767;
}  // namespace

void selectOnFocus(QLineEdit* box, FocusSelection how) {
  // The box is the call's context: a box deleted meanwhile drops it.
  QMetaObject::invokeMethod(
      box,
      [box, how] {
        if (how == FocusSelection::WholeText)
          box->selectAll();
        else if (box->maxLength() < kNoLimit)
          box->setSelection(0, box->maxLength());
      },
      Qt::QueuedConnection);
}

}  // namespace ui

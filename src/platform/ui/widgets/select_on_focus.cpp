#include "platform/ui/widgets/select_on_focus.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

namespace ui {

namespace {
// QLineEdit's own maximum: the box has no limit of its own.
constexpr int kNoLimit = 32767;
// Set on a box between the request of its selection and the selection.
constexpr char kPending[] = "tarvendoFocusSelectionPending";
}  // namespace

// Made at once, so keys typed with the one that brought the focus replace
// the text, and again once the focus has settled, so the click that brought
// it does not undo it; unless the user typed meanwhile: what he typed stays
// as typed. The box is the second call's context: a box deleted meanwhile
// drops it.
void selectOnFocus(QLineEdit* box, FocusSelection how) {
  const auto select = [box, how] {
    if (how == FocusSelection::WholeText)
      box->selectAll();
    else if (box->maxLength() < kNoLimit)
      box->setSelection(0, box->maxLength());
    else
      box->setCursorPosition(0);
  };
  select();
  box->setProperty(kPending, true);
  const auto typed = std::make_shared<bool>(false);
  const auto watch = std::make_shared<QMetaObject::Connection>(
      QObject::connect(box, &QLineEdit::textEdited, box, [typed] { *typed = true; }));
  QMetaObject::invokeMethod(
      box,
      [box, select, typed, watch] {
        QObject::disconnect(*watch);
        box->setProperty(kPending, QVariant());
        if (!*typed) select();
      },
      Qt::QueuedConnection);
}

bool focusSelectionPending(const QLineEdit* box) { return box->property(kPending).toBool(); }

void selectOnFocus(QPlainTextEdit* box) {
  QMetaObject::invokeMethod(
      box, [box] { box->selectAll(); }, Qt::QueuedConnection);
}

}  // namespace ui

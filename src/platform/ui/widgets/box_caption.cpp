#include "platform/ui/widgets/box_caption.h"

#include <QAbstractButton>
#include <QLabel>

namespace ui {
namespace {

// The label of the same frame whose text ends nearest the box's left edge
// on the box's line; or, with none there, the one nearest over the box
// across its width.
const QLabel* neighbour(const QWidget& box) {
  const QWidget* frame = box.parentWidget();
  if (!frame) return nullptr;
  const QRect at = box.geometry();
  const QLabel* left = nullptr;
  const QLabel* over = nullptr;
  for (const QLabel* l : frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (l->isHidden() || l->text().trimmed().isEmpty() || l->buddy()) continue;
    const QRect r = l->geometry();
    if (r.right() <= at.left() && r.bottom() >= at.top() && r.top() <= at.bottom()) {
      if (!left || r.right() > left->geometry().right()) left = l;
    } else if (r.bottom() <= at.top() && r.right() >= at.left() && r.left() <= at.right() &&
               at.top() - r.bottom() <= at.height()) {
      if (!over || r.bottom() > over->geometry().bottom()) over = l;
    }
  }
  // A box between that label and this one is the one it names.
  if (left)
    for (const QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (w == &box || w->isHidden() || qobject_cast<const QLabel*>(w)) continue;
      const QRect r = w->geometry();
      if (r.left() >= left->geometry().right() && r.right() <= at.left() && r.bottom() >= at.top() && r.top() <= at.bottom())
        return over;
    }
  return left ? left : over;
}

}  // namespace

QString captionOf(const QWidget& box) {
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(&box)) {
    text = label->text();
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(&box)) {
    text = button->text();
  } else {
    for (const QLabel* l : box.window()->findChildren<QLabel*>())
      if (l->buddy() == &box) {
        text = l->text();
        break;
      }
    if (text.isEmpty())
      if (const QLabel* l = neighbour(box)) text = l->text();
  }
  text = text.trimmed();
  text.remove(u'&');
  while (text.endsWith(u':') || text.endsWith(u'.')) text.chop(1);
  return text.trimmed();
}

}  // namespace ui

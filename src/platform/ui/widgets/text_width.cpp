#include "platform/ui/widgets/text_width.h"

#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <utility>

namespace ui {

QString widestMaskText(const QString& qtMask) {
  const QString mask = qtMask.section(u';', 0, 0);
  QString out;
  for (qsizetype i = 0; i < mask.size(); ++i) {
    const QChar c = mask[i];
    if (c == u'\\' && i + 1 < mask.size())
      out += mask[++i];
    else if (QStringLiteral("90DdHhBb#").contains(c))
      out += u'0';
    else if (QStringLiteral("AaNnXx").contains(c))
      out += u'N';
    else if (!QStringLiteral("<>!").contains(c))
      out += c;
  }
  return out;
}

int boxWidthForText(const QLineEdit& box, const QString& text) {
  box.ensurePolished();  // in the font a style sheet gives it
  QStyleOptionFrame opt;
  opt.initFrom(&box);
  opt.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &box) : 0;
  const QMargins m = box.textMargins();
  // QLineEdit keeps two pixels each side of its text and one for the cursor.
  const int inner = box.fontMetrics().horizontalAdvance(text) + 2 * 2 + 1 + m.left() + m.right();
  const QSize content(inner, box.fontMetrics().height());
  return box.style()->sizeFromContents(QStyle::CT_LineEdit, &opt, content, &box).width();
}

int boxWidthForChars(const QLineEdit& box, int chars) { return boxWidthForText(box, QString(chars, u'0')); }

namespace {

// The width the box takes at most as a code box; 0 when it is none.
int codeBoxWidth(const QLineEdit& box) {
  if (!box.inputMask().isEmpty() || box.maxLength() > CodeLength) return 0;
  return boxWidthForChars(box, std::max(CodeWidthTimes * std::max(box.maxLength(), 1), CodeRoomChars));
}

// The layout's item of a code box. Its hints are the box's, as they were:
// the layout gives the box the place it gave it before, and the neighbours
// and the form keep theirs. The box stands at its place's leading edge, no
// wider than its code; the rest of its place stays empty. Whether it is a
// code box is asked at each placing, so a box whose maximum length grows
// takes its whole place again.
class CodeBoxItem : public QWidgetItem {
 public:
  explicit CodeBoxItem(QLineEdit& box) : QWidgetItem(&box) {}

  void setGeometry(const QRect& place) override {
    QRect r = place;
    if (const int most = codeBoxWidth(*static_cast<QLineEdit*>(widget())); most > 0 && most < r.width()) {
      if (widget()->layoutDirection() == Qt::RightToLeft)
        r.setLeft(r.right() - most + 1);
      else
        r.setWidth(most);
    }
    QWidgetItem::setGeometry(r);
  }
};

// The layout under `layout`, itself or one nested in it, that holds the
// widget, and the widget's index there.
std::pair<QLayout*, int> holderOf(QLayout* layout, const QWidget* widget) {
  if (!layout) return {nullptr, -1};
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == widget) return {layout, i};
    if (auto found = holderOf(item->layout(), widget); found.first) return found;
  }
  return {nullptr, -1};
}

// Puts the box's item in its layout in place of the one it has, at the
// same place with the same alignment (and stretch); false for a layout of
// a kind that gives no places by index.
bool holdAsCodeBox(QLayout& layout, int index, QLineEdit& box) {
  QLayoutItem* old = layout.itemAt(index);
  if (dynamic_cast<CodeBoxItem*>(old)) return true;
  auto* item = new CodeBoxItem(box);
  item->setAlignment(old->alignment());
  if (auto* grid = qobject_cast<QGridLayout*>(&layout)) {
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    delete grid->takeAt(index);
    grid->addItem(item, row, column, rows, columns, item->alignment());
  } else if (auto* line = qobject_cast<QBoxLayout*>(&layout)) {
    const int stretch = line->stretch(index);
    delete line->takeAt(index);
    line->insertItem(index, item);
    line->setStretch(index, stretch);
  } else if (auto* rows = qobject_cast<QFormLayout*>(&layout)) {
    int row = 0;
    QFormLayout::ItemRole role = QFormLayout::FieldRole;
    rows->getItemPosition(index, &row, &role);
    delete rows->takeAt(index);
    rows->setItem(row, role, item);
  } else {
    delete item;
    return false;
  }
  return true;
}

// The maximum width the rule gave a box that no layout places, and the
// width the box had before.
constexpr const char* NarrowedTo = "codeBoxNarrowedTo";
constexpr const char* NarrowedFrom = "codeBoxNarrowedFrom";

}  // namespace

void keepCodeBoxNarrow(QLineEdit& box) {
  QWidget* parent = box.parentWidget();
  if (!parent || qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)) return;
  const QVariant given = box.property(NarrowedTo);
  // A width the form gave the box is the form's own.
  if (box.maximumWidth() != QWIDGETSIZE_MAX && (!given.isValid() || given.toInt() != box.maximumWidth())) return;
  const int most = codeBoxWidth(box);
  if (most == 0 && !given.isValid()) return;
  if (auto [layout, index] = holderOf(parent->layout(), &box); layout && holdAsCodeBox(*layout, index, box)) return;
  // Placed by hand: nothing else moves with its width. A box whose code
  // grows, or that is no code box any more, gets back the width it had.
  const int from = given.isValid() ? box.property(NarrowedFrom).toInt() : box.width();
  const bool atRule = given.isValid() && box.width() == std::min(from, given.toInt());
  box.setMaximumWidth(most > 0 ? most : QWIDGETSIZE_MAX);
  if (atRule) box.resize(most > 0 ? std::min(from, most) : from, box.height());
  box.setProperty(NarrowedTo, most > 0 ? QVariant(most) : QVariant());
  box.setProperty(NarrowedFrom, most > 0 ? QVariant(from) : QVariant());
}

void keepCodeBoxesNarrow(QWidget& root) {
  for (QLineEdit* box : root.findChildren<QLineEdit*>()) keepCodeBoxNarrow(*box);
}

void fitBoxToLength(QLineEdit& box, int upTo) {
  int width = 0;
  if (!box.inputMask().isEmpty())
    width = boxWidthForText(box, widestMaskText(box.inputMask()));
  else if (box.maxLength() <= upTo)
    width = boxWidthForChars(box, box.maxLength());
  if (!box.placeholderText().isEmpty()) width = qMax(width, boxWidthForText(box, box.placeholderText()));
  if (width > 0) box.setMinimumWidth(width);
}

int titleBarWidth(const QWidget& window, const QString& title) {
  QFont bold = window.font();
  bold.setBold(true);
  const QStyle* style = window.style();
  const int bar = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  const int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
  return QFontMetrics(bold).horizontalAdvance(title) + 4 * bar + 2 * frame;
}

QString shownWindowTitle(const QString& title) {
  const QString programa = QGuiApplication::applicationDisplayName();
  if (programa.isEmpty() || title.endsWith(programa)) return title;
  return title.isEmpty() ? programa : title + QStringLiteral(" \u2014 ") + programa;
}

}  // namespace ui

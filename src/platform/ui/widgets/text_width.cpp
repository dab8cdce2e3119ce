#include "platform/ui/widgets/text_width.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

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

void keepCodeBoxNarrow(QLineEdit& box) {
  if (!box.inputMask().isEmpty() || box.maxLength() > CodeLength || box.maximumWidth() != QWIDGETSIZE_MAX) return;
  box.setMaximumWidth(boxWidthForChars(box, std::max(CodeWidthTimes * std::max(box.maxLength(), 1), CodeRoomChars)));
}

void keepCodeBoxesNarrow(QWidget& root) {
  for (QLineEdit* box : root.findChildren<QLineEdit*>())
    if (!qobject_cast<QComboBox*>(box->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
      keepCodeBoxNarrow(*box);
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

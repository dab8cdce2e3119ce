#include "platform/ui/widgets/floating_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace ui {

FloatingPanel::FloatingPanel(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);  // it covers what lies under it
  strip_ = new QWidget(this);
  strip_->setObjectName(QStringLiteral("captionStrip"));
  strip_->setAutoFillBackground(true);
  QPalette p = strip_->palette();
  p.setColor(QPalette::Window, p.color(QPalette::Highlight));
  p.setColor(QPalette::WindowText, p.color(QPalette::HighlightedText));
  strip_->setPalette(p);
  auto* layout = new QHBoxLayout(strip_);
  layout->setContentsMargins(4, 1, 1, 1);
  caption_ = new QLabel(strip_);
  QFont bold = caption_->font();
  bold.setBold(true);
  caption_->setFont(bold);
  closeBox_ = new QToolButton(strip_);
  closeBox_->setObjectName(QStringLiteral("closeBox"));
  closeBox_->setText(QStringLiteral("X"));
  closeBox_->setAutoRaise(true);
  closeBox_->setFocusPolicy(Qt::NoFocus);
  // A square as high as the caption: the strip stays thin.
  const int side = caption_->sizeHint().height();
  closeBox_->setFixedSize(side, side);
  layout->addWidget(caption_, 1);
  layout->addWidget(closeBox_);
  connect(closeBox_, &QToolButton::clicked, this, [this] {
    hide();
    emit closed();
  });
  placeStrip();
  watchParent();
}

void FloatingPanel::setCaption(const QString& caption) { caption_->setText(caption); }

QString FloatingPanel::caption() const { return caption_->text(); }

// The frame's own margins change with its shape: the strip's height is
// added to them whenever they do.
void FloatingPanel::placeStrip() {
  const int height = strip_->sizeHint().height();
  const int frame = frameWidth();
  const QMargins wanted(frame, frame + height, frame, frame);
  if (contentsMargins() != wanted) setContentsMargins(wanted);
  strip_->setGeometry(frame, frame, width() - 2 * frame, height);
  strip_->raise();
}

QSize FloatingPanel::withStrip(QSize contents) const {
  const int frame = frameWidth();
  const QSize strip = strip_->minimumSizeHint() + QSize(2 * frame, 2 * frame);
  return contents.isValid() ? contents.expandedTo(strip) : strip;
}

QSize FloatingPanel::sizeHint() const { return withStrip(QFrame::sizeHint()); }

QSize FloatingPanel::minimumSizeHint() const { return withStrip(QFrame::minimumSizeHint()); }

bool FloatingPanel::event(QEvent* event) {
  // A size given in twips was made for another font: the panel shows at
  // least as large as its contents need.
  if (event->type() == QEvent::Show) {
    resize(size().expandedTo(minimumSizeHint()));
    keepInside();
  }
  const bool done = QFrame::event(event);
  if (event->type() == QEvent::ContentsRectChange && strip_) placeStrip();
  if (event->type() == QEvent::ParentChange) watchParent();
  return done;
}

bool FloatingPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watched_ && event->type() == QEvent::Resize && isVisible()) keepInside();
  return QFrame::eventFilter(watched, event);
}

void FloatingPanel::watchParent() {
  if (watched_ == parentWidget()) return;
  if (watched_) watched_->removeEventFilter(this);
  watched_ = isWindow() ? nullptr : parentWidget();
  if (watched_) watched_->installEventFilter(this);
}

void FloatingPanel::keepInside() {
  if (isWindow() || !parentWidget()) return;
  const QRect area = parentWidget()->rect();
  QRect r = geometry();
  if (r.right() > area.right()) r.moveRight(area.right());
  if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
  if (r.left() < area.left()) r.moveLeft(area.left());
  if (r.top() < area.top()) r.moveTop(area.top());
  if (r.topLeft() != pos()) move(r.topLeft());
}

void FloatingPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  placeStrip();
}

}  // namespace ui

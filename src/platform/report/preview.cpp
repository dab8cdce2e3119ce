/*
 * Draws document pages into images and shows one at a time in a scroll area under a bar of
 * buttons. The buttons, setDocument, setPage and setZoom change page_, zoom_ or doc_, and each
 * change ends in refresh, which renders the page again through pageImage and renderPage. Printing
 * is not done here: the button only emits printRequested.
 */
#include "platform/report/preview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace report {

// Points become pixels by dpi / 72: a width of 595 points at 96 dpi gives 793. A page out of range
// gives a blank white picture.
QImage renderPage(const Document& doc, int page, double dpi) {
  const QSizeF size = doc.pageSize();
  QImage img(std::max(1, int(std::lround(size.width() * dpi / 72))), std::max(1, int(std::lround(size.height() * dpi / 72))),
             QImage::Format_RGB32);
  img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
  img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
  img.fill(Qt::white);
  if (page >= 0 && page < doc.pageCount()) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintPage(p, doc, page);
  }
  return img;
}

PreviewWidget::PreviewWidget(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout;
  // Adds the button to the bar at once, so the order of these calls is the order on screen, with
  // the page label between them.
  const auto button = [&](const QString& name, const QString& text, const QString& tip) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    bar->addWidget(b);
    return b;
  };
  connect(button(QStringLiteral("primeira"), QStringLiteral("|<"), QStringLiteral("Primeira página")), &QToolButton::clicked,
          this, [this] { setPage(0); });
  connect(button(QStringLiteral("anterior"), QStringLiteral("<"), QStringLiteral("Página anterior")), &QToolButton::clicked, this,
          [this] { setPage(page_ - 1); });
  pageLabel_ = new QLabel(this);
  pageLabel_->setObjectName(QStringLiteral("paginas"));
  bar->addWidget(pageLabel_);
  connect(button(QStringLiteral("proxima"), QStringLiteral(">"), QStringLiteral("Próxima página")), &QToolButton::clicked, this,
          [this] { setPage(page_ + 1); });
  connect(button(QStringLiteral("ultima"), QStringLiteral(">|"), QStringLiteral("Última página")), &QToolButton::clicked, this,
          [this] { setPage(doc_.pageCount() - 1); });
  connect(button(QStringLiteral("menos"), QStringLiteral("-"), QStringLiteral("Reduzir")), &QToolButton::clicked, this,
          [this] { setZoom(zoom_ / 1.25); });
  connect(button(QStringLiteral("mais"), QStringLiteral("+"), QStringLiteral("Ampliar")), &QToolButton::clicked, this,
          [this] { setZoom(zoom_ * 1.25); });
  connect(button(QStringLiteral("imprimir"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir")), &QToolButton::clicked, this,
          &PreviewWidget::printRequested);
  bar->addStretch();
  layout->addLayout(bar);
  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignHCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  view_ = new QLabel;
  view_->setObjectName(QStringLiteral("pagina"));
  scroll_->setWidget(view_);
  layout->addWidget(scroll_);
}

void PreviewWidget::setDocument(Document doc) {
  doc_ = std::move(doc);
  page_ = 0;
  refresh();
}

void PreviewWidget::setPage(int page) {
  // Without pages the upper bound would be -1, below the lower one, which std::clamp does not
  // allow.
  if (doc_.pageCount() == 0) return;
  // Clamping lets the buttons ask for page -1 or one past the end.
  page_ = std::clamp(page, 0, doc_.pageCount() - 1);
  refresh();
}

void PreviewWidget::setZoom(double zoom) {
  zoom_ = std::clamp(zoom, 0.25, 4.0);
  refresh();
}

// Zoom 1 is 96 dpi.
QImage PreviewWidget::pageImage(int page) const { return renderPage(doc_, page, 96 * zoom_); }

void PreviewWidget::refresh() {
  pageLabel_->setText(doc_.pageCount() ? QStringLiteral("%1 / %2").arg(page_ + 1).arg(doc_.pageCount()) : QString());
  const QImage img = pageImage(page_);
  view_->setPixmap(QPixmap::fromImage(img));
  // The scroll area does not resize its widget by default, so the label takes the picture's size
  // here.
  view_->resize(img.size());
}

}  // namespace report

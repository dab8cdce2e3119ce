/*
 * Lays HTML out in a QTextDocument at ten reference pixels per point, then scales the result back
 * to points for measuring or to device pixels for painting. Measuring and painting both go through
 * laidOut(), so equal HTML, font and width break into the same lines in both. Each call builds its
 * own document; the one shared object is the reference image.
 */
#include "platform/report/richtext.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <memory>

#include "platform/report/document.h"

namespace report {
namespace {

constexpr double kPixelsPerPoint = 10;  // the reference's 720 dpi

// Only the resolution of this one-pixel image matters. It is static because the layout keeps a
// pointer to it.
QPaintDevice& reference() {
  static QImage image = [] {
    QImage i(1, 1, QImage::Format_Mono);
    i.setDotsPerMeterX(int(720 / 0.0254 + 0.5));
    i.setDotsPerMeterY(int(720 / 0.0254 + 0.5));
    return i;
  }();
  return image;
}

// The HTML laid out across `width` points, in reference pixels.
std::unique_ptr<QTextDocument> laidOut(const QString& html, const QFont& font, double width) {
  auto doc = std::make_unique<QTextDocument>();
  doc->documentLayout()->setPaintDevice(&reference());
  doc->setDocumentMargin(0);
  doc->setDefaultFont(font);
  doc->setHtml(html);
  doc->setTextWidth(width * kPixelsPerPoint);
  return doc;
}

}  // namespace

double richTextHeight(const QString& html, const QFont& font, double width) {
  if (html.isEmpty() || width <= 0) return 0;
  return laidOut(html, font, width)->size().height() / kPixelsPerPoint;
}

void paintRichText(QPainter& painter, const PageItem& item, double sx, double sy) {
  if (item.text.isEmpty() || item.rect.width() <= 0) return;
  const auto doc = laidOut(item.text, item.font, item.rect.width());
  painter.save();
  painter.translate(item.rect.x() * sx, item.rect.y() * sy);
  // Undoes the reference scale: 100 points are laid out as 1000 units, which at sx = 2 cover 200
  // device pixels.
  painter.scale(sx / kPixelsPerPoint, sy / kPixelsPerPoint);
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text, item.color);
  const QRectF clip(0, 0, item.rect.width() * kPixelsPerPoint, item.rect.height() * kPixelsPerPoint);
  painter.setClipRect(clip, Qt::IntersectClip);
  context.clip = clip;
  doc->documentLayout()->draw(&painter, context);
  painter.restore();
}

QString richTextPlain(const QString& html) { return QTextDocumentFragment::fromHtml(html).toPlainText(); }

}  // namespace report

/*
 * Draws the page model onto any Qt paint device and gives a page's text as plain lines. paintPage
 * works out the scale from points to device pixels and hands the items to paintItem in stored
 * order, so a later item covers an earlier one. Code 128 bars and rich text go to their own
 * painters, while QR symbols are drawn here.
 */
#include "platform/report/document.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include "platform/report/code128.h"
#include "platform/report/richtext.h"

namespace report {

QSizeF Document::pageSize() const {
  const QSizeF s = paper.size(QPageSize::Point);
  // The size is taken upright and swapped for landscape: A4, 595 by 842 points, becomes 842 by
  // 595.
  return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

QPageLayout Document::pageLayout() const { return QPageLayout(paper, orientation, QMarginsF(0, 0, 0, 0)); }

QString pageItemText(const PageItem& item, int page, int pages) {
  if (!item.pageNumbers) return item.text;
  QString t = item.text;
  // The page index counts from 0, the printed number from 1. Replacing {page} first leaves {pages}
  // intact, because the closing brace is part of the match.
  t.replace(QLatin1String("{page}"), QString::number(page + 1));
  t.replace(QLatin1String("{pages}"), QString::number(pages));
  return t;
}

QString Document::pageText(int page) const {
  QStringList lines;
  for (const PageItem& it : pages.at(size_t(page)).items)
    if (it.kind == PageItem::Text)
      lines << pageItemText(it, page, pageCount());
    else if (it.kind == PageItem::RichText)
      lines << richTextPlain(it.text);
  return lines.join(u'\n');
}

void paintPage(QPainter& painter, const Document& doc, int page) {
  const QPaintDevice* device = painter.device();
  // A point is 1/72 inch, so a 96 dpi device gives 96 / 72 = 1.33 pixels per point.
  const double sx = device->logicalDpiX() / 72.0;
  const double sy = device->logicalDpiY() / 72.0;
  painter.save();
  for (const PageItem& it : doc.pages.at(size_t(page)).items) paintItem(painter, it, sx, sy, page, doc.pageCount());
  painter.restore();
}

void paintItem(QPainter& painter, const PageItem& it, double sx, double sy, int page, int pages) {
  const auto scaled = [&](const QRectF& r) { return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy); };
  switch (it.kind) {
    case PageItem::Text:
      painter.setFont(it.font);
      painter.setPen(it.color);
      painter.drawText(scaled(it.rect), it.flags, pageItemText(it, page, pages));
      break;
    case PageItem::Line:
      painter.setPen(QPen(it.color, it.lineWidth * sx));
      painter.drawLine(QPointF(it.rect.left() * sx, it.rect.top() * sy), QPointF(it.rect.right() * sx, it.rect.bottom() * sy));
      break;
    case PageItem::Box:
      // A width of 0 must mean no pen at all, since Qt draws a zero-width pen as a one-pixel line.
      painter.setPen(it.lineWidth > 0 ? QPen(it.color, it.lineWidth * sx) : QPen(Qt::NoPen));
      painter.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
      painter.drawRect(scaled(it.rect));
      painter.setBrush(Qt::NoBrush);
      break;
    case PageItem::Image:
      if (!it.image.isNull()) painter.drawImage(scaled(it.rect), it.image);
      break;
    case PageItem::Code128:
      paintCode128(painter, scaled(it.rect), it.bars);
      break;
    case PageItem::RichText:
      paintRichText(painter, it, sx, sy);
      break;
    case PageItem::Qr: {
      if (!it.qr || it.qr->width == 0) break;
      const QRectF area = scaled(it.rect);
      const int w = it.qr->width;
      const int modules = w + 8;  // a quiet zone of four modules on each side
      // The shorter side sets the module size, which keeps modules square. A 21-module symbol in a
      // 58 by 80 area has 29 modules with its margins, so m is 2 and the symbol starts 8 in from
      // the left and top.
      const double m = std::min(area.width(), area.height()) / modules;
      const QPointF origin(area.x() + 4 * m, area.y() + 4 * m);
      // One rectangle per run of dark modules in a row keeps the PDF small.
      QVector<QRectF> runs;
      runs.reserve(w * 4);
      for (int y = 0; y < w; ++y) {
        int x = 0;
        while (x < w) {
          if (!it.qr->dark[size_t(y * w + x)]) {
            ++x;
            continue;
          }
          const int start = x;
          while (x < w && it.qr->dark[size_t(y * w + x)]) ++x;
          runs.append(QRectF(origin.x() + start * m, origin.y() + y * m, (x - start) * m, m));
        }
      }
      painter.fillRect(QRectF(area.topLeft(), QSizeF(modules * m, modules * m)), Qt::white);
      painter.setPen(Qt::NoPen);
      painter.setBrush(Qt::black);
      painter.drawRects(runs);
      // The brush is cleared because paintItem does not save the painter's state, and a later item
      // would inherit it.
      painter.setBrush(Qt::NoBrush);
      break;
    }
  }
}

}  // namespace report

#pragma once
// The page model: positioned items per page, in points from the page's top
// left corner. The preview, the printer, the PDF and the Word export all
// paint or write this one model.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVector>
#include <memory>
#include <vector>

class QPainter;

namespace report {

// The dark modules of a QR symbol, row after row.
struct QrMatrix {
  int width = 0;
  std::vector<bool> dark;
};

struct PageItem {
  enum Kind { Text, Line, Box, Image, Code128, Qr, RichText };  // RichText: text holds HTML
  Kind kind = Text;
  QRectF rect;  // points; a line runs from its top left to its bottom right
  QString text;
  QFont font;
  int flags = 0;             // Qt alignment flags, Qt::TextWordWrap
  bool pageNumbers = false;  // the text holds {page} and {pages}
  double lineWidth = 0.5;
  QColor color = Qt::black;
  QColor fill;
  QImage image;
  QVector<int> bars;  // Code 128 symbol values
  std::shared_ptr<const QrMatrix> qr;
};

struct Page {
  std::vector<PageItem> items;
};

struct Document {
  QString title;
  QPageSize paper = QPageSize(QPageSize::A4);
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  std::vector<Page> pages;

  int pageCount() const { return int(pages.size()); }
  // The page's size in points, turned as the orientation says.
  QSizeF pageSize() const;
  QPageLayout pageLayout() const;
  // All the text of a page, in the order it was laid out (tests, search).
  QString pageText(int page) const;
};

// Paints one page with the painter's device as the page: points are scaled
// to the device's resolution; fonts keep their point sizes.
void paintPage(QPainter& painter, const Document& doc, int page);
// Paints one item; sx and sy are device pixels per point.
void paintItem(QPainter& painter, const PageItem& item, double sx, double sy, int page, int pages);
// The page's text with {page} and {pages} filled in.
QString pageItemText(const PageItem& item, int page, int pages);

}  // namespace report

#pragma once
// The preview of a laid-out report: its pages at a zoom, page by page, with
// buttons to move between pages, zoom and print.

#include <QImage>
#include <QWidget>

#include "platform/report/document.h"

class QLabel;
class QScrollArea;
class QToolButton;

namespace report {

class PreviewWidget : public QWidget {
  Q_OBJECT
 public:
  explicit PreviewWidget(QWidget* parent = nullptr);

  void setDocument(Document doc);
  const Document& document() const { return doc_; }
  bool hasDocument() const { return doc_.pageCount() > 0; }

  int page() const { return page_; }
  void setPage(int page);
  double zoom() const { return zoom_; }
  void setZoom(double zoom);
  // The page as shown, at the current zoom.
  QImage pageImage(int page) const;

 signals:
  void printRequested();

 private:
  void refresh();

  Document doc_;
  int page_ = 0;
  double zoom_ = 1.0;
  QScrollArea* scroll_ = nullptr;
  QLabel* view_ = nullptr;
  QLabel* pageLabel_ = nullptr;
};

// The page as a picture at the given resolution (dots per inch).
QImage renderPage(const Document& doc, int page, double dpi);

}  // namespace report

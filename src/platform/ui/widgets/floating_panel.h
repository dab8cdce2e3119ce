#pragma once
// FloatingPanel: a panel shown over a form, with its caption on a strip at
// the top and a close box at the strip's right. The close box hides the
// panel and then emits closed(), for forms whose close box does more.
// Controls go into the area below the strip: a layout set on the panel
// keeps to it, and controls placed by position start below the strip as
// they would in a frame with a caption. Shown, or its form shrinking under
// it, the panel moves back inside the form as far as its size allows.
//
//   vbA1 = b.add<ui::FloatingPanel>("vbA1");
//   vbA1->setCaption("Adm Senhas");
//   vbA1->hide();                      // until a handler shows and raises it

#include <QFrame>
#include <QPointer>

class QLabel;
class QToolButton;

namespace ui {

class FloatingPanel : public QFrame {
  Q_OBJECT
 public:
  explicit FloatingPanel(QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  QString caption() const;
  QToolButton* closeBox() const { return closeBox_; }
  // Wide enough for the caption and the close box too.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // The close box was clicked; the panel is hidden already.
  void closed();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeStrip();
  void watchParent();
  void keepInside();
  QSize withStrip(QSize contents) const;

  QWidget* strip_ = nullptr;
  QLabel* caption_ = nullptr;
  QToolButton* closeBox_ = nullptr;
  QPointer<QWidget> watched_;
};

}  // namespace ui

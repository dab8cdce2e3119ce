// A status bar of numbered text panels, left to right, numbered from 1.
// The main window owns one named "StatusBar1".
#pragma once

#include <QList>
#include <QStatusBar>

class QLabel;

namespace ui {

class StatusBarPanels : public QStatusBar {
  Q_OBJECT
 public:
  explicit StatusBarPanels(QWidget* parent = nullptr, int panelCount = 1);

  void setPanelCount(int count);
  int panelCount() const { return static_cast<int>(panels_.size()); }
  // Setting a panel past the last adds the panels up to it. A text wider
  // than its panel shows cut short with "…" (the whole of it in the
  // panel's tool tip): a panel's text never widens the bar or its window.
  void setPanelText(int panel, const QString& text);
  // The whole text; "" for a panel that does not exist.
  QString panelText(int panel) const;

 private:
  QList<QLabel*> panels_;
};

}  // namespace ui

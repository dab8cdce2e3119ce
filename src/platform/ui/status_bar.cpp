#include "platform/ui/status_bar.h"

#include <QLabel>
#include <QResizeEvent>

namespace ui {
namespace {

// A panel showing as much of its text as its width allows. Its width comes
// from the bar alone: the text asks for none.
class Panel : public QLabel {
 public:
  explicit Panel(QWidget* parent) : QLabel(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }

  void setWholeText(const QString& text) {
    whole_ = text;
    setToolTip(text);
    fit();
  }
  const QString& wholeText() const { return whole_; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    fit();
  }

 private:
  void fit() {
    // A framed label keeps half an "x" before its text where no indent is set.
    const int indented = indent() >= 0 ? indent() : (frameWidth() > 0 ? fontMetrics().horizontalAdvance(u'x') / 2 : 0);
    const int room = contentsRect().width() - indented - 2 * margin();
    QLabel::setText(fontMetrics().elidedText(whole_, Qt::ElideRight, qMax(room, 0)));
  }

  QString whole_;
};

}  // namespace

StatusBarPanels::StatusBarPanels(QWidget* parent, int panelCount) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  setPanelCount(panelCount);
}

void StatusBarPanels::setPanelCount(int count) {
  while (panels_.size() > count) delete panels_.takeLast();
  while (panels_.size() < count) {
    auto* panel = new Panel(this);
    panel->setObjectName(QStringLiteral("Panel%1").arg(panels_.size() + 1));
    addPermanentWidget(panel, 1);
    panels_.append(panel);
  }
}

void StatusBarPanels::setPanelText(int panel, const QString& text) {
  if (panel < 1) return;
  if (panel > panelCount()) setPanelCount(panel);
  static_cast<Panel*>(panels_[panel - 1])->setWholeText(text);
}

QString StatusBarPanels::panelText(int panel) const {
  return panel >= 1 && panel <= panelCount() ? static_cast<Panel*>(panels_[panel - 1])->wholeText() : QString();
}

}  // namespace ui

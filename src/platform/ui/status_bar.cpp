#include "platform/ui/status_bar.h"

#include <QLabel>

namespace ui {

StatusBarPanels::StatusBarPanels(QWidget* parent, int panelCount) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  setPanelCount(panelCount);
}

void StatusBarPanels::setPanelCount(int count) {
  while (panels_.size() > count) delete panels_.takeLast();
  while (panels_.size() < count) {
    auto* panel = new QLabel(this);
    panel->setObjectName(QStringLiteral("Panel%1").arg(panels_.size() + 1));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    addPermanentWidget(panel, 1);
    panels_.append(panel);
  }
}

void StatusBarPanels::setPanelText(int panel, const QString& text) {
  if (panel < 1) return;
  if (panel > panelCount()) setPanelCount(panel);
  panels_[panel - 1]->setText(text);
}

QString StatusBarPanels::panelText(int panel) const {
  return panel >= 1 && panel <= panelCount() ? panels_[panel - 1]->text() : QString();
}

}  // namespace ui

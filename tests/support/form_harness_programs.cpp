#include "support/form_harness_programs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/form_registry.h"

namespace {

class Principal : public ui::FormBase {
 public:
  QMdiArea* area;
  Principal() : FormBase(QStringLiteral("principal")) {
    auto* layout = new QVBoxLayout(this);
    area = new QMdiArea(this);
    layout->addWidget(area);
    resize(1200, 700);
  }
};

// What the area hears as the program loses or regains the activation.
void areaHears(QEvent::Type type) {
  QEvent event(type);
  QCoreApplication::sendEvent(qApp, &event);
}

}  // namespace

WindowArea::WindowArea(FormHarness& h) : h_(h) {
  auto* principal = new Principal;
  window_ = principal;
  h.open(principal);
  ui::forms().setFreeFormHost([this](ui::FormBase& form) {
    if (window_) host(form);
  });
  otherProgram_.resize(200, 100);
}

WindowArea::~WindowArea() { ui::forms().setFreeFormHost(nullptr); }

void WindowArea::host(ui::FormBase& form) {
  QMdiSubWindow* sub = frame(form);
  if (!sub) sub = area().addSubWindow(&form);
  sub->show();
  area().setActiveSubWindow(sub);
}

ui::FormBase& WindowArea::open(ui::FormBase* form) {
  form->load();
  host(*form);
  return h_.open(form);
}

QMdiArea& WindowArea::area() const { return *static_cast<Principal*>(window_.data())->area; }

QMdiSubWindow* WindowArea::frame(const ui::FormBase& form) const { return qobject_cast<QMdiSubWindow*>(form.parentWidget()); }

bool WindowArea::isActiveChild(const ui::FormBase& form) const { return frame(form) && area().activeSubWindow() == frame(form); }

void WindowArea::leaveForAnotherProgram(AreaHears leaving) {
  if (leaving == AreaHears::First) areaHears(QEvent::ApplicationDeactivate);
  otherProgram_.show();
  otherProgram_.requestActivate();
  if (!QTest::qWaitForWindowActive(&otherProgram_)) ADD_FAILURE() << "the other program's window did not become active";
  h_.settle();
  if (leaving == AreaHears::After) areaHears(QEvent::ApplicationDeactivate);
  h_.settle();
  EXPECT_EQ(QApplication::activeWindow(), nullptr);
}

void WindowArea::comeBackTo(ui::FormBase& form, AreaHears returning) {
  QMdiSubWindow* sub = frame(form);
  if (returning == AreaHears::First) {
    areaHears(QEvent::ApplicationActivate);
    if (sub) area().setActiveSubWindow(sub);
  }
  window_->activateWindow();
  if (!QTest::qWaitForWindowActive(window_)) ADD_FAILURE() << "the main window did not become active again";
  h_.settle();
  if (sub && returning == AreaHears::After) area().setActiveSubWindow(sub);
  h_.settle();
  otherProgram_.hide();
  h_.settle();
  if (sub) {
    EXPECT_EQ(area().activeSubWindow(), sub);
  }
}

void WindowArea::switchToAnotherProgram(const SwitchOrder& order) {
  ui::FormBase* current = ui::forms().formatual();
  leaveForAnotherProgram(order.leaving);
  if (current) comeBackTo(*current, order.returning);
}

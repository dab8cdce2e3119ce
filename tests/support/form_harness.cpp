#include "support/form_harness.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "platform/ui/form_registry.h"

namespace {

// Counts the events delivered while it is installed on the application.
class EventCounter : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent*) override {
    ++count;
    return false;
  }
};

}  // namespace

void whenModalIsUp(std::function<void(QWidget*)> act) {
  auto* poll = new QTimer;
  poll->setInterval(0);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || QApplication::activeWindow() != modal) return;
    poll->stop();
    poll->deleteLater();
    act(modal);
  });
  poll->start();
}

int FormHarness::Dialogs::runModal(ui::FormBase& form) {
  if (!realModals) return ScriptedDialogs::runModal(form);
  ui::ProductionDialogs real;
  return real.runModal(form);
}

FormHarness::FormHarness()
    : previousDialogs_(&ui::dialogs()), previousShell_(&ui::shell()), previousClock_(&ui::clock()), outer_(live_) {
  live_ = this;
  dialogs_.setStrict(true);
  dialogs_.setFailureHandler([](const QString& failure) { ADD_FAILURE() << failure.toStdString(); });
  ui::setDialogs(&dialogs_);
  ui::setShell(&shell_);
  ui::setClock(&clock_);
}

FormHarness::~FormHarness() {
  dialogs_.verifyAllConsumed();
  for (const QPointer<ui::FormBase>& form : owned_) delete form.data();
  ui::forms().clear();
  settle();
  ui::setDialogs(previousDialogs_);
  ui::setShell(previousShell_);
  ui::setClock(previousClock_);
  live_ = outer_;
}

void FormHarness::activate(ui::FormBase& form) {
  form_ = &form;
  QWidget* window = form.window();
  window->show();
  window->raise();
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window))
    ADD_FAILURE() << "form " << form.objectName().toStdString() << " did not become active";
  settle();
}

ui::FormBase& FormHarness::open(ui::FormBase* form) {
  owned_.append(form);
  form->load();
  activate(*form);
  return *form;
}

ui::FormBase& FormHarness::open(const QString& name) {
  ui::forms().show(name, ui::ShowMode::Free);
  ui::FormBase* form = ui::forms().loaded(name);
  if (!form) throw std::runtime_error("form " + name.toStdString() + " unloaded itself on opening");
  activate(*form);
  return *form;
}

ui::FormBase& FormHarness::form() {
  if (!form_) throw std::logic_error("no form is open");
  return *form_;
}

QWidget* FormHarness::controlNamed(const QString& name) {
  QWidget* control = form().control(name);
  if (!control) ADD_FAILURE() << "no control " << name.toStdString() << " on " << form().objectName().toStdString();
  return control;
}

void FormHarness::type(const QString& controlName, const QString& text) {
  QWidget* control = controlNamed(controlName);
  if (!control) return;
  if (QApplication::focusWidget() != control) control->setFocus(Qt::MouseFocusReason);
  settle();
  QTest::keyClicks(control, text);
  settle();
}

void FormHarness::pressKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  QWidget* target = QApplication::focusWidget();
  QTest::keyClick(target ? target : &form(), static_cast<Qt::Key>(qtKey), modifiers);
  settle();
}

void FormHarness::click(const QString& controlName) {
  if (QWidget* control = form().control(controlName)) {
    QTest::mouseClick(control, Qt::LeftButton);
  } else if (auto* action = form().findChild<QAction*>(controlName)) {
    action->trigger();
  } else {
    ADD_FAILURE() << "no control " << controlName.toStdString() << " on " << form().objectName().toStdString();
    return;
  }
  settle();
}

void FormHarness::settle() {
  // A round that delivers no event means nothing is left; the bound stops a
  // zero-interval timer from holding the test forever.
  for (int round = 0; round < 100; ++round) {
    EventCounter counter;
    qApp->installEventFilter(&counter);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qApp->removeEventFilter(&counter);
    if (counter.count == 0) return;
  }
}

QString FormHarness::focusedName() const {
  const QWidget* focused = QApplication::focusWidget();
  return focused ? focused->objectName() : QString();
}

QRect screenFrame(const QWidget& window) {
  QRect frame = window.frameGeometry();
  const int titulo = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const int top = window.geometry().y() - frame.y();
  if (top < titulo) frame.setBottom(frame.bottom() + titulo - top);
  return frame;
}

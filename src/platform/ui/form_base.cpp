#include "platform/ui/form_base.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <utility>

#include "platform/ui/control_events.h"
#include "platform/ui/form_registry.h"

namespace ui {

FormBase::FormBase(const QString& name, QWidget* parent) : QWidget(parent) { setObjectName(name); }

// The derived form is gone by now: cut its handlers off before the
// controls, deleted after this, send their last focus events.
FormBase::~FormBase() { delete controlEvents_; }

ControlEvents& FormBase::controlEvents() {
  if (!controlEvents_) controlEvents_ = new ControlEvents(this);
  return *controlEvents_;
}

void FormBase::load() {
  if (loaded_) return;
  loaded_ = true;  // first: Form_Load may show or unload the form
  Form_Load();
}

bool FormBase::closeForm(int unloadMode) {
  unloadMode_ = unloadMode;
  // An MDI child closes its frame, which asks the form first.
  const bool closed = subWindow_ ? subWindow_->close() : close();
  unloadMode_ = vbFormControlMenu;
  return closed;
}

QList<QWidget*> FormBase::controls() const {
  QList<QWidget*> list;
  for (const QPointer<QWidget>& c : controls_)
    if (c) list.append(c);
  return list;
}

QWidget* FormBase::control(const QString& name) const {
  for (QWidget* c : controls())
    if (c->objectName().compare(name, Qt::CaseInsensitive) == 0) return c;
  return nullptr;
}

bool FormBase::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      updateActivation();
      break;
    case QEvent::ParentChange:
      watchSubWindow();
      break;
    default:
      break;
  }
  return handled;
}

void FormBase::closeEvent(QCloseEvent* event) {
  if (!loaded_) {
    event->accept();
    return;
  }
  int Cancel = 0;
  Form_QueryUnload(Cancel, unloadMode_);
  if (Cancel == 0) Form_Unload(Cancel);
  if (Cancel != 0) {
    event->ignore();
    return;
  }
  loaded_ = false;
  event->accept();
  emit unloaded();
}

void FormBase::showEvent(QShowEvent* event) {
  load();
  QWidget::showEvent(event);
}

void FormBase::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (event->spontaneous()) return;  // minimised
  updateActivation();
  emit hidden();
}

void FormBase::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (loaded_) Form_Resize();
}

bool FormBase::activeNow() const {
  if (QApplication::activeWindow() != window()) return false;
  // The frame's state changes before the area names its new active child.
  return !subWindow_ || subWindow_->windowState().testFlag(Qt::WindowActive);
}

// Runs Form_Activate and Form_Deactivate as the form gains and loses the
// activation. Losing it to a message box (unless the form reactivates after
// those it shows outside its activation), to a modal form (unless the form
// reactivates after modal forms) or to another program runs neither, and
// the activation coming back runs no Form_Activate.
void FormBase::updateActivation() {
  const bool now = loaded_ && isVisible() && activeNow();
  if (now == active_) return;
  active_ = now;
  if (now) {
    // The active MDI child, told of the activation before its window, stays current.
    const FormBase* atual = forms().formatual();
    if (!atual || atual == this || atual->window() != this || !atual->active_) forms().noteActivated(*this);
    if (!std::exchange(skipNextActivate_, false)) {
      // A box shown by the activation itself would run it again for ever.
      const bool outer = !std::exchange(activating_, true);
      Form_Activate();
      if (outer) activating_ = false;
    }
    return;
  }
  if (!loaded_ || !isVisible()) {  // unloaded or hidden: the next showing activates afresh
    skipNextActivate_ = false;
    return;
  }
  QWidget* modal = QApplication::activeModalWidget();
  const bool toModal = modal && modal != window();
  const auto* modalForm = toModal ? qobject_cast<FormBase*>(modal) : nullptr;
  const bool toModalForm = modalForm && !modalForm->isMessageBox();
  const bool reactivates = toModalForm ? reactivatesAfterModal_ : reactivatesAfterMessageBox_ && !activating_;
  if (!QApplication::activeWindow() || (toModal && !reactivates)) {
    skipNextActivate_ = true;
    return;
  }
  Form_Deactivate();
}

void FormBase::watchSubWindow() {
  auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (frame == subWindow_) return;
  disconnect(subWindowWatch_);
  subWindow_ = frame;
  if (frame) subWindowWatch_ = connect(frame, &QMdiSubWindow::windowStateChanged, this, [this] { updateActivation(); });
}

}  // namespace ui

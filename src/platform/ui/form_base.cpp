#include "platform/ui/form_base.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QAbstractButton>
#include <QToolButton>
#include <QSet>
#include <QWindow>
#include <utility>

#include "platform/ui/control_events.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/text_width.h"

namespace ui {

namespace {

// The forms alive, in the order they were made.
QList<FormBase*>& liveForms() {
  static QList<FormBase*> forms;
  return forms;
}

// Forms of one window that hold one another (a main window and its child
// windows): the activation passing from one to the other takes it from neither.
bool related(const QWidget& a, const QWidget& b) { return a.isAncestorOf(&b) || b.isAncestorOf(&a); }

// The modal window above the window, if another window is one.
QWidget* modalOver(const QWidget& window) {
  QWidget* modal = QApplication::activeModalWidget();
  return modal != &window ? modal : nullptr;
}

constexpr const char* kActionForm = "finishingForm";  // the form whose action it is

// The action a user road is about to trigger: a release of the mouse over a
// menu's or menu bar's item or on a tool button, Enter, Space or an item's
// letter in an open menu, Space on a tool button with the focus.
QAction* actionAbout(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return nullptr;
    const QPoint at = mouse->position().toPoint();
    if (auto* menu = qobject_cast<QMenu*>(watched)) return menu->actionAt(at);
    if (auto* bar = qobject_cast<QMenuBar*>(watched)) return bar->actionAt(at);
    if (auto* button = qobject_cast<QToolButton*>(watched); button && button->isDown() && button->rect().contains(at))
      return button->defaultAction();
    return nullptr;
  }
  if (event->type() != QEvent::KeyPress) return nullptr;
  auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
  if (auto* menu = qobject_cast<QMenu*>(watched)) {
    if (enter) return menu->activeAction();
    const QString typed = key->text().toUpper();
    if (typed.isEmpty() || !typed.at(0).isLetterOrNumber()) return nullptr;
    QAction* found = nullptr;
    for (QAction* a : menu->actions()) {
      const QString text = a->text();
      const qsizetype amp = text.indexOf(u'&');
      if (!a->isVisible() || amp < 0 || amp + 1 >= text.size() || text.at(amp + 1).toUpper() != typed.at(0)) continue;
      if (found) return nullptr;  // several: the menu moves between them
      found = a;
    }
    return found;
  }
  if (auto* button = qobject_cast<QToolButton*>(watched); button && key->key() == Qt::Key_Space) return button->defaultAction();
  return nullptr;
}

// The form a button stands in.
FormBase* formOf(QWidget* w) {
  for (; w; w = w->parentWidget())
    if (auto* f = qobject_cast<FormBase*>(w)) return f;
  return nullptr;
}

// Every user road to a form's action goes by the focused control's exit:
// while that control refuses what it holds, the action does not run. The
// menus close first, as the exit may say something. A button pressed by
// the mouse or by its letter is held the same way: the press that took
// the focus from a refusing box (which said so) does not reach the button.
class RoadsToActions : public QObject {
 public:
  static void install() {
    static RoadsToActions* roads = [] {
      auto* r = new RoadsToActions;
      qApp->installEventFilter(r);
      return r;
    }();
    Q_UNUSED(roads);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    if (auto* button = qobject_cast<QAbstractButton*>(watched); button && !qobject_cast<QToolButton*>(button))
      return holdsButton(*button, event);
    if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::KeyPress) return false;
    QAction* action = actionAbout(watched, event);
    if (!action || action->menu() || action->isSeparator() || !action->isEnabled()) return false;
    const QObject* owner = action->property(kActionForm).value<QObject*>();
    FormBase* form = nullptr;
    for (FormBase* f : liveForms())
      if (f == owner) form = f;
    if (!form || !form->exitPending()) return false;
    const QPointer<QAction> alive(action);
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (auto* button = qobject_cast<QToolButton*>(watched)) button->setDown(false);
    if (form->finishEditing() && alive) alive->activate(QAction::Trigger);
    return true;
  }

 private:
  static bool holdsButton(QAbstractButton& button, QEvent* event) {
    const bool press = event->type() == QEvent::MouseButtonPress &&
                       static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (!press && event->type() != QEvent::Shortcut) return false;
    FormBase* form = formOf(&button);
    if (!form || !form->exitPending()) return false;
    if (form->takeRefusedByClick()) return true;  // told as the click took the focus
    return !form->finishEditing();
  }
};

// The actions of a form: each one, as it is added to the form, to a menu
// bar or menu of the form, or to any of the form's own children, finishes
// the focused control's editing before the handlers connected after it.
// It does not run at all when the focused control refuses what it holds
// (finishEditing), by its shortcut or any other road (RoadsToActions).
class ActionsFinishEditing : public QObject {
 public:
  explicit ActionsFinishEditing(FormBase& form) : QObject(&form), form_(form) { watch(&form); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded && watched == &form_) {
      // Still being made: what it is is not known yet.
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child->isWidgetType()) watch(static_cast<QWidget*>(child));
    } else if (event->type() == QEvent::ActionAdded) {
      hook(static_cast<QActionEvent*>(event)->action());
    } else if (event->type() == QEvent::Shortcut && qobject_cast<QAction*>(watched)) {
      return !form_.finishEditing();
    }
    return false;
  }

 private:
  void watch(QWidget* widget) {
    if (watched_.contains(widget)) return;
    watched_.insert(widget);
    connect(widget, &QObject::destroyed, this, [this](QObject* gone) { watched_.remove(gone); });
    widget->installEventFilter(this);
    for (QAction* a : widget->actions()) hook(a);
  }
  void hook(QAction* action) {
    if (QMenu* menu = action->menu<QMenu*>()) watch(menu);
    if (action->property(kHooked).toBool()) return;
    action->setProperty(kHooked, true);
    action->setProperty(kActionForm, QVariant::fromValue<QObject*>(&form_));
    action->installEventFilter(this);
    connect(action, &QAction::triggered, &form_, [form = &form_] { form->finishEditing(); });
  }

  static constexpr const char* kHooked = "finishesEditing";
  FormBase& form_;
  QSet<QObject*> watched_;
};

}  // namespace

FormBase::FormBase(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  new ActionsFinishEditing(*this);
  RoadsToActions::install();
  static const bool watching = [] {
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [] { noteFocusWindow(); });
    return true;
  }();
  Q_UNUSED(watching);
  liveForms().append(this);
}

// The derived form is gone by now: cut its handlers off before the
// controls, deleted after this, send their last focus events.
FormBase::~FormBase() {
  liveForms().removeOne(this);
  delete controlEvents_;
}

ControlEvents& FormBase::controlEvents() {
  if (!controlEvents_) controlEvents_ = new ControlEvents(this);
  return *controlEvents_;
}

bool FormBase::finishEditing() { return !controlEvents_ || controlEvents_->leaveFocused(); }

bool FormBase::exitPending() const { return controlEvents_ && controlEvents_->exitPending(); }

bool FormBase::takeRefusedByClick() { return controlEvents_ && controlEvents_->takeRefusedByClick(); }

void FormBase::refuseExit() { controlEvents().refuseExit(); }

void FormBase::load() {
  if (loaded_) return;
  loaded_ = true;  // first: Form_Load may show or unload the form
  Form_Load();
  ui::keepCodeBoxesNarrow(*this);
  watchNumberBoxes();
}

void FormBase::watchNumberBoxes() {
  // Their exit is the form's controls' one: the refusal comes before a
  // handler's work.
  for (QLineEdit* box : numberBoxesOf(*this)) controlEvents().of(box);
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
  // Closed, it runs no exit of the box it is closed in: the focus leaving
  // it as the window goes reaches no handler of the form.
  if (controlEvents_) controlEvents_->forgetFocused();
  event->accept();
  emit unloaded();
}

void FormBase::showEvent(QShowEvent* event) {
  load();
  ui::keepCodeBoxesNarrow(*this);  // boxes made or given a code's length since
  watchNumberBoxes();              // and boxes declared numbers since
  QWidget::showEvent(event);
  // A child window can take the activation while it is still being shown
  // (Form_Load putting the focus in one of its boxes): no later change of
  // its frame tells of it, so it is looked at once the showing is over.
  QMetaObject::invokeMethod(this, [this] { updateActivation(); }, Qt::QueuedConnection);
}

void FormBase::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (event->spontaneous()) return;  // minimised
  updateActivation();
  forgetLoss();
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
//
// Platforms tell a window and the child windows of its area of the loss in
// either order and at different times: the area may drop its active child
// while the program still names the window active, when another program has
// already taken the activation. So a loss to no message box or modal form
// is decided by where the activation goes next: back to this form, nothing
// runs; to another form or window of the program, Form_Deactivate runs
// before that form's Form_Activate.
void FormBase::updateActivation() {
  const bool now = loaded_ && isVisible() && activeNow();
  if (now == active_) return;
  active_ = now;
  if (now) {
    deactivateOthers();
    // The active MDI child, told of the activation before its window, stays current.
    const FormBase* atual = forms().formatual();
    if (!atual || atual == this || atual->window() != this || !atual->active_) forms().noteActivated(*this);
    const bool returned = std::exchange(lossPending_, false);
    if (!std::exchange(skipNextActivate_, false) && !returned) {
      // A box shown by the activation itself would run it again for ever.
      const bool outer = !std::exchange(activating_, true);
      Form_Activate();
      if (outer) activating_ = false;
    }
    return;
  }
  if (!loaded_ || !isVisible()) {  // unloaded or hidden: the next showing activates afresh
    forgetLoss();
    return;
  }
  if (modalOver(*window()) || anotherHoldsActivation()) {
    settleLoss();
    return;
  }
  lossPending_ = true;
}

bool FormBase::anotherHoldsActivation() const {
  for (const FormBase* f : liveForms())
    if (f != this && f->active_ && !related(*f, *this) && f->activeNow()) return true;
  return false;
}

void FormBase::settleLoss() {
  lossPending_ = false;
  QWidget* modal = modalOver(*window());
  const bool toModal = modal != nullptr;
  const auto* modalForm = toModal ? qobject_cast<FormBase*>(modal) : nullptr;
  const bool toModalForm = modalForm && !modalForm->isMessageBox();
  const bool reactivates = toModalForm ? reactivatesAfterModal_ : reactivatesAfterMessageBox_ && !activating_;
  if (!QApplication::activeWindow() || (toModal && !reactivates)) {
    skipNextActivate_ = true;
    return;
  }
  Form_Deactivate();
}

void FormBase::forgetLoss() {
  skipNextActivate_ = false;
  lossPending_ = false;
}

// This form gained the activation: the forms it took it from, told of their
// loss yet or not, settle it first.
void FormBase::deactivateOthers() {
  const QList<FormBase*> all = liveForms();
  QList<QPointer<FormBase>> others;
  for (FormBase* f : all)
    if (f != this && !related(*f, *this)) others.append(f);
  for (const QPointer<FormBase>& f : others) {
    if (f && f->active_) f->updateActivation();
    if (f && f->lossPending_) f->settlePendingLoss();
  }
}

void FormBase::settlePendingLoss() {
  if (!loaded_ || !isVisible())
    forgetLoss();
  else
    settleLoss();
}

// A window of the program that is no form took the activation from a form
// still waiting to learn where its activation went.
void FormBase::noteFocusWindow() {
  QWidget* active = QApplication::activeWindow();
  if (!active) return;  // another program's
  const QList<FormBase*> all = liveForms();
  QList<QPointer<FormBase>> waiting;
  for (FormBase* f : all)
    if (f->lossPending_ && f->window() != active) waiting.append(f);
  for (const QPointer<FormBase>& f : waiting)
    if (f && f->lossPending_) f->settlePendingLoss();
}

void FormBase::watchSubWindow() {
  auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (frame == subWindow_) return;
  disconnect(subWindowWatch_);
  subWindow_ = frame;
  if (frame) subWindowWatch_ = connect(frame, &QMdiSubWindow::windowStateChanged, this, [this] { updateActivation(); });
}

}  // namespace ui

#include "platform/ui/form_registry.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

#include "platform/ui/dialogs.h"

namespace ui {
namespace {

QString keyOf(const QString& name) { return name.toCaseFolded(); }

}  // namespace

void FormRegistry::registerForm(const QString& name, Factory factory) {
  if (!factories_.contains(keyOf(name))) names_.append(name);
  factories_.insert(keyOf(name), std::move(factory));
}

FormBase* FormRegistry::get(const QString& name) {
  if (FormBase* form = loaded(name)) return form;
  const QString key = keyOf(name);
  const auto factory = factories_.constFind(key);
  if (factory == factories_.constEnd()) throw std::out_of_range("form not registered: " + name.toStdString());
  FormBase* form = (*factory)().release();
  loaded_.insert(key, form);
  // Unloaded forms go; the next use makes a fresh one.
  QObject::connect(form, &FormBase::unloaded, form, [this, key, form] {
    if (loaded_.value(key) == form) loaded_.remove(key);
    form->deleteLater();
  });
  form->load();
  return loaded(name);
}

FormBase* FormRegistry::loaded(const QString& name) const {
  const QPointer<FormBase> form = loaded_.value(keyOf(name));
  return form && form->isLoaded() ? form.data() : nullptr;
}

bool FormRegistry::has(const QString& name) const { return factories_.contains(keyOf(name)); }

int FormRegistry::show(const QString& name, ShowMode mode) {
  FormBase* form = get(name);
  if (!form) return 0;
  if (mode == ShowMode::Modal) return dialogs().runModal(*form);
  if (host_) {
    host_(*form);
  } else {
    form->show();
    form->raise();
    form->activateWindow();
  }
  return 0;
}

bool FormRegistry::unload(const QString& name) {
  FormBase* form = loaded(name);
  return !form || form->closeForm(vbFormCode);
}

FormBase* FormRegistry::formatual() const { return current_ && current_->isLoaded() ? current_.data() : nullptr; }

void FormRegistry::setFreeFormHost(std::function<void(FormBase&)> host) { host_ = std::move(host); }

QRect FormRegistry::windowArea() const {
  if (area_)
    if (const QRect area = area_(); !area.isEmpty()) return area;
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

void FormRegistry::setWindowArea(std::function<QRect()> area) { area_ = std::move(area); }

namespace {

// The frame around a window that has one on the screen.
QMargins frameMargins(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect inside = window.geometry();
  return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
          frame.bottom() - inside.bottom()};
}

// The frame the window manager puts around the window: its own once shown,
// before that the one it put around another window of the program that is
// neither maximised nor minimised (those lose their borders). Its
// title bar is kept at least as tall as the style's, so that a window
// placed where the platform draws a lower one or none (offscreen) fits a
// real screen too.
QMargins frameOf(const QWidget& window) {
  QMargins frame;
  if (window.isVisible() && window.frameGeometry() != window.geometry()) {
    frame = frameMargins(window);
  } else {
    for (const QWidget* other : QApplication::topLevelWidgets())
      if (other != &window && other->isVisible() && other->windowState() == Qt::WindowNoState &&
          !(other->windowFlags() & (Qt::FramelessWindowHint | Qt::Popup | Qt::Tool)) &&
          other->frameGeometry() != other->geometry()) {
        frame = frameMargins(*other);
        break;
      }
  }
  frame.setTop(std::max(frame.top(), QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight)));
  return frame;
}

}  // namespace

void FormRegistry::place(QWidget& window) const {
  // The area as the windows will stand: a bar hidden or shown just before
  // has its layouts pending.
  QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QRect area = windowArea();
  if (area.isEmpty()) return;
  if (QScreen* screen = QGuiApplication::screenAt(area.center())) area &= screen->availableGeometry();
  // Placed at the size it shows with: a window nobody sized takes its layout's.
  if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
  // The window with its frame, standing where move() puts it: pos() is the
  // frame's top-left corner, and move() places the frame, title bar
  // included.
  QRect r(window.pos(), window.size().grownBy(frameOf(window)));
  if (window.testAttribute(Qt::WA_Moved) && area.contains(r)) return;
  r.moveCenter(area.center());
  // A window larger than the area keeps its top-left corner in it.
  if (r.right() > area.right()) r.moveRight(area.right());
  if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
  if (r.left() < area.left()) r.moveLeft(area.left());
  if (r.top() < area.top()) r.moveTop(area.top());
  window.move(r.topLeft());
}

void FormRegistry::clear() {
  const QList<QPointer<FormBase>> made = loaded_.values();
  loaded_.clear();
  factories_.clear();
  names_.clear();
  current_ = nullptr;
  host_ = nullptr;
  area_ = nullptr;
  for (const QPointer<FormBase>& form : made) delete form.data();
}

FormRegistry& forms() {
  static FormRegistry registry;
  return registry;
}

}  // namespace ui

#pragma once
// The topic quote form's event handlers on widgets that have no signal for
// them: a filter that calls its handler for the events it watches.

#include <QEvent>
#include <QList>
#include <QObject>
#include <functional>

namespace sales {

// Calls its handler for the events it watches; with `come`, eats the mouse
// moves, so that a move over the watched widget never reaches the form
// behind it.
class Observador : public QObject {
 public:
  Observador(QObject* pai, QList<QEvent::Type> tipos, std::function<void()> f, bool come = false)
      : QObject(pai), tipos_(std::move(tipos)), f_(std::move(f)), come_(come) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (!tipos_.contains(e->type())) return false;
    f_();
    return come_ && e->type() == QEvent::MouseMove;
  }

 private:
  QList<QEvent::Type> tipos_;
  std::function<void()> f_;
  bool come_;
};

// The mouse entering or moving over the widget.
class Passagem : public Observador {
 public:
  Passagem(QObject* pai, std::function<void()> f) : Observador(pai, {QEvent::MouseMove, QEvent::Enter}, std::move(f)) {}
};

}  // namespace sales

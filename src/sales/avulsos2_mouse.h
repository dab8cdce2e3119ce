#pragma once
// The topic quote form's mouse-over handlers: a filter that calls its
// handler whenever the mouse enters or moves over the widget it watches.

#include <QEvent>
#include <QObject>
#include <functional>

namespace sales {

class Passagem : public QObject {
 public:
  Passagem(QObject* pai, std::function<void()> f) : QObject(pai), f_(std::move(f)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) f_();
    return false;
  }

 private:
  std::function<void()> f_;
};

}  // namespace sales

#pragma once
// The application object of every program: an error that a handler did not
// catch is shown to the user and the program goes on, instead of leaving
// through the event loop and ending it.

#include <QApplication>
#include <functional>

namespace ui {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Runs the delivery; an error it lets through is shown (the program's
  // message box, titled `title`) and the delivery counts as not handled.
  static bool guarded(const std::function<bool()>& deliver, const QString& title);
};

}  // namespace ui

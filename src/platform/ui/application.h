#pragma once
// The application object of every program: an error that a handler did not
// catch is shown to the user and the program goes on, instead of leaving
// through the event loop and ending it.

#include <QApplication>
#include <functional>

namespace ui {

// Names the system's zone file in TZ when TZ is unset: the C library then
// reads the zone once instead of looking the file up again on every local
// date-time conversion, which dominated filling lists of dated rows. The
// zone is the same; a change of the machine's zone is seen at the next
// start.
void fixafusolocal();

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Runs the delivery; an error it lets through is shown (the program's
  // message box, titled `title`) and the delivery counts as not handled.
  static bool guarded(const std::function<bool()>& deliver, const QString& title);
};

}  // namespace ui

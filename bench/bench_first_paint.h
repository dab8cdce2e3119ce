#pragma once
// Ends the process once its event loop runs after the first paint of any of
// its windows, writing the object names of the windows then shown to
// standard output: a parent process times a program from its start to its
// first paint (bench_startup). On a window system a window paints when the
// event loop runs; offscreen it paints as it shows, and the loop's first
// turn finds every window shown until then painted.

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace benchsupport {

inline void endAtFirstPaint() {
  struct Watcher : QObject {
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (!painted && event->type() == QEvent::Paint && watched->isWidgetType()) {
        painted = true;
        QTimer::singleShot(0, [] {
          QStringList shown;
          for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) shown << w->objectName();
          shown.sort();
          std::fputs(shown.join(u' ').toUtf8().constData(), stdout);
          std::fflush(stdout);
          std::_Exit(0);
        });
      }
      return false;
    }
  };
  qApp->installEventFilter(new Watcher);
}

}  // namespace benchsupport

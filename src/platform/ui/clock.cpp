/*
 * Callers reach time and timers through clock(). ClockTimer keeps the timer's state and passes
 * changes on as restart(isRunning()); SystemTimer carries that out on a QTimer, whose timeout
 * comes back through fire.
 */
#include "platform/ui/clock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace ui {
namespace {

// Not owned: whoever installs it keeps it alive until it is replaced.
Clock* replacementClock = nullptr;

class SystemTimer : public ClockTimer {
 public:
  explicit SystemTimer(QObject* parent) : ClockTimer(parent) { connect(&timer_, &QTimer::timeout, this, &SystemTimer::fire); }

 protected:
  void restart(bool running) override {
    if (running)
      timer_.start(interval());  // QTimer::start restarts an active timer
    else
      timer_.stop();
  }

 private:
  QTimer timer_;
};

class SystemClock : public Clock {
 public:
  SystemClock() { tick_.start(); }
  QDateTime now() const override { return QDateTime::currentDateTime(); }
  qint64 msecs() const override { return tick_.elapsed(); }
  ClockTimer* createTimer(QObject* parent) override { return new SystemTimer(parent); }

 private:
  QElapsedTimer tick_;
};

}  // namespace

// An interval of 0 stops the count but leaves the timer enabled, so a later setInterval(500) sets
// it going again.
void ClockTimer::setInterval(int ms) {
  interval_ = ms;
  restart(isRunning());
}

void ClockTimer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  restart(isRunning());
}

void ClockTimer::start() {
  enabled_ = true;
  restart(isRunning());
}

void ClockTimer::fire() {
  if (!isRunning()) return;
  if (singleShot_) {
    enabled_ = false;  // before the handler, which may enable it again
    restart(false);
  }
  emit timeout();
}

Clock& clock() {
  // Built at the first call, even with a replacement installed; its msecs() counts from then.
  static SystemClock system;
  return replacementClock ? *replacementClock : system;
}

void setClock(Clock* replacement) { replacementClock = replacement; }

}  // namespace ui

// The Clock seam: today, now, a millisecond tick and the timers of the
// forms, so tests move time by hand instead of waiting.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>

namespace ui {

// A timer control: while enabled with a non-zero interval it
// fires every interval until disabled (once, when single-shot, which then
// disables it). Changing the interval of a running timer restarts its count.
class ClockTimer : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  void setInterval(int ms);
  int interval() const { return interval_; }
  // Enabling an enabled timer changes nothing.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  // Enables the timer and starts counting the interval afresh.
  void start();
  void stop() { setEnabled(false); }
  void setSingleShot(bool singleShot) { singleShot_ = singleShot; }
  bool isSingleShot() const { return singleShot_; }

 signals:
  void timeout();

 protected:
  // Counting the interval from now starts (running) or stops.
  virtual void restart(bool running) = 0;
  bool isRunning() const { return enabled_ && interval_ > 0; }
  // Called by the implementation when the interval has passed.
  void fire();

 private:
  int interval_ = 0;
  bool enabled_ = false;
  bool singleShot_ = false;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDate today() const { return now().date(); }
  virtual QDateTime now() const = 0;
  // A monotonic millisecond tick, for measuring intervals.
  virtual qint64 msecs() const = 0;
  // A disabled timer with interval 0, owned by parent.
  virtual ClockTimer* createTimer(QObject* parent) = 0;
};

// The clock in use: the system clock unless a test installed another.
Clock& clock();
// nullptr restores the system clock.
void setClock(Clock* replacement);

}  // namespace ui

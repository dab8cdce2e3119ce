// A clock for tests: time stands still until the test moves it, and moving
// it fires the timers that fall due on the way.
#pragma once

#include <QList>

#include "platform/ui/clock.h"

namespace ui {

class FakeTimer;

class FakeClock : public Clock {
 public:
  FakeClock();  // 2024-01-15 09:00:00, tick 0
  ~FakeClock() override;

  QDateTime now() const override { return now_; }
  qint64 msecs() const override { return tick_; }
  ClockTimer* createTimer(QObject* parent) override;

  // Sets the date and time; the tick and the timers stay.
  void setNow(const QDateTime& now);
  // Moves now and the tick by ms, firing due timers in the order they fall
  // due; a timer due several times fires that many times.
  void advance(int ms);
  // Timers enabled with a non-zero interval.
  int pendingTimers() const;

 private:
  friend class FakeTimer;
  void moveTo(qint64 tick);

  QDateTime now_;
  qint64 tick_ = 0;
  QList<FakeTimer*> timers_;  // in creation order, which breaks ties
};

}  // namespace ui

#include "support/fake_clock.h"

#include <algorithm>

namespace ui {

class FakeTimer : public ClockTimer {
 public:
  FakeTimer(FakeClock* clock, QObject* parent) : ClockTimer(parent), clock_(clock) { clock_->timers_.append(this); }
  ~FakeTimer() override {
    if (clock_) clock_->timers_.removeOne(this);
  }

  bool pending() const { return isRunning(); }
  qint64 due() const { return due_; }
  // Fires now and counts the next interval from the moment it was due.
  void fireDue() {
    due_ += interval();
    fire();
  }
  void detach() { clock_ = nullptr; }

 protected:
  void restart(bool running) override {
    if (clock_ && running) due_ = clock_->tick_ + interval();
  }

 private:
  FakeClock* clock_;
  qint64 due_ = 0;
};

FakeClock::FakeClock() : now_(QDate(2024, 1, 15), QTime(9, 0)) {}

FakeClock::~FakeClock() {
  for (FakeTimer* t : timers_) t->detach();
}

ClockTimer* FakeClock::createTimer(QObject* parent) { return new FakeTimer(this, parent); }

void FakeClock::setNow(const QDateTime& now) { now_ = now; }

void FakeClock::moveTo(qint64 tick) {
  now_ = now_.addMSecs(tick - tick_);
  tick_ = tick;
}

void FakeClock::advance(int ms) {
  const qint64 end = tick_ + ms;
  for (;;) {
    FakeTimer* next = nullptr;
    for (FakeTimer* t : timers_)
      if (t->pending() && t->due() <= end && (!next || t->due() < next->due())) next = t;
    if (!next) break;
    moveTo(next->due());
    next->fireDue();  // the handler may stop, restart or delete timers
  }
  moveTo(end);
}

int FakeClock::pendingTimers() const {
  return static_cast<int>(std::count_if(timers_.begin(), timers_.end(), [](FakeTimer* t) { return t->pending(); }));
}

}  // namespace ui

#pragma once
// An error raised by a numbered step of a routine.

#include <functional>

#include "platform/numbered_error.h"

namespace core {

class StepError : public platform::NumberedError {
 public:
  StepError(int number, QString description, int step) : platform::NumberedError(number, std::move(description)), step_(step) {}
  int step() const { return step_; }

 private:
  int step_;
};

// Runs step `n` of a routine: a failure in it comes out as a StepError that
// carries `n` (error 5 for one without a number); a StepError of an inner
// step passes through as it is.
inline void runStep(int n, const std::function<void()>& body) {
  try {
    body();
  } catch (const StepError&) {
    throw;
  } catch (const platform::NumberedError& e) {
    throw StepError(e.number(), e.description(), n);
  } catch (const std::exception& e) {
    throw StepError(5, QString::fromUtf8(e.what()), n);
  }
}

}  // namespace core

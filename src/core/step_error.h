#pragma once
// An error raised by a numbered step of a start-up routine.

#include "platform/numbered_error.h"

namespace core {

class StepError : public platform::NumberedError {
 public:
  StepError(int number, QString description, int step) : platform::NumberedError(number, std::move(description)), step_(step) {}
  int step() const { return step_; }

 private:
  int step_;
};

}  // namespace core

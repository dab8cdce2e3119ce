#pragma once
// Numbered steps of a routine (10, 20, 30...), run in order under one error
// handler that sees the failed step's number and decides how to go on:
// resume at the next step, stop, or report.
//
//   StepRunner r;
//   r.step(10, [&] { ... }).step(20, [&] { ... });
//   r.run([](int step, const platform::NumberedError& e) { return StepRunner::next(); });

#include <QString>
#include <functional>
#include <vector>

#include "platform/numbered_error.h"

namespace ui {

class StepRunner {
 public:
  struct Decision {
    enum Kind { Next, Stop, GoTo, Rethrow } kind = Next;
    int step = 0;  // for GoTo
  };
  static Decision next() { return {Decision::Next, 0}; }             // go on with the step after the failed one
  static Decision stop() { return {Decision::Stop, 0}; }             // end the routine
  static Decision goTo(int step) { return {Decision::GoTo, step}; }  // go on with the step numbered `step`
  static Decision rethrow() { return {Decision::Rethrow, 0}; }       // pass the error to the caller

  using Handler = std::function<Decision(int step, const platform::NumberedError& error)>;

  StepRunner& step(int number, std::function<void()> body);

  // Runs the steps from `from` (0: the first) to the last. An error that is
  // not a NumberedError reaches the handler as error 5. The end of the
  // program (ui::ProgramEnded) always passes through. Returns false when the
  // handler stopped the routine.
  bool run(const Handler& onError, int from = 0);

  // The number of the step running or last run.
  int current() const { return current_; }

  // From inside a step: go on with the step numbered `step` (or the first
  // after it) once this one returns.
  void jump(int step) { jump_ = step; }

 private:
  size_t indexOf(int step) const;

  std::vector<std::pair<int, std::function<void()>>> steps_;
  int current_ = 0;
  int jump_ = -1;
};

}  // namespace ui

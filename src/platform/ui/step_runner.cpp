#include "platform/ui/step_runner.h"

#include <algorithm>
#include <exception>

#include "platform/ui/shell.h"

namespace ui {

StepRunner& StepRunner::step(int number, std::function<void()> body) {
  steps_.emplace_back(number, std::move(body));
  return *this;
}

size_t StepRunner::indexOf(int step) const {
  const auto it = std::find_if(steps_.begin(), steps_.end(), [&](const auto& s) { return s.first >= step; });
  return size_t(it - steps_.begin());
}

bool StepRunner::run(const Handler& onError, int from) {
  size_t i = indexOf(from);
  while (i < steps_.size()) {
    current_ = steps_[i].first;
    Decision d;
    std::exception_ptr failure;
    try {
      jump_ = -1;
      steps_[i].second();
      i = jump_ >= 0 ? indexOf(jump_) : i + 1;
      continue;
    } catch (const ProgramEnded&) {
      throw;
    } catch (const platform::NumberedError& e) {
      failure = std::current_exception();
      d = onError(current_, e);
    } catch (const std::exception& e) {
      failure = std::current_exception();
      d = onError(current_, platform::NumberedError(5, QString::fromUtf8(e.what())));
    }
    switch (d.kind) {
      case Decision::Next:
        ++i;
        break;
      case Decision::Stop:
        return false;
      case Decision::Rethrow:
        std::rethrow_exception(failure);
      case Decision::GoTo:
        i = indexOf(d.step);
        break;
    }
  }
  return true;
}

}  // namespace ui

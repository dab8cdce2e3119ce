#include "platform/ui/resume_next.h"

#include <exception>

#include "platform/numbered_error.h"
#include "platform/ui/shell.h"

namespace ui {

bool ResumeNext::operator()(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const ProgramEnded&) {
    throw;
  } catch (const platform::NumberedError& e) {
    number_ = e.number();
    description_ = e.description();
  } catch (const std::exception& e) {
    number_ = 5;
    description_ = QString::fromUtf8(e.what());
  }
  return false;
}

void ResumeNext::clear() {
  number_ = 0;
  description_.clear();
}

bool resumeNext(const std::function<void()>& step) {
  ResumeNext ignored;
  return ignored(step);
}

}  // namespace ui

#pragma once
// Steps a routine goes on after when they fail ("resume next"): the step
// runs, and a failure neither stops the routine nor reaches the user; it is
// kept where the routine reads it afterwards, or dropped where the routine
// ignores it. The end of the program (ui::ProgramEnded) always passes
// through. A failure that is no platform::NumberedError counts as error 5
// with its text.
//
//   ui::ResumeNext err;           // the routine's error object
//   err([&] { ... });             // a step whose failure is read later
//   if (err.number() != 0) ...
//   ui::resumeNext([&] { ... });  // a step whose failure is ignored

#include <QString>
#include <functional>

namespace ui {

class ResumeNext {
 public:
  // Runs the step; true when it ran through. A failure is kept, the last
  // one over an earlier one.
  bool operator()(const std::function<void()>& step);

  // The kept failure's number and text; 0 and "" while none was kept.
  int number() const { return number_; }
  const QString& description() const { return description_; }
  void clear();

 private:
  int number_ = 0;
  QString description_;
};

// Runs the step and ignores a failure of it; true when it ran through.
bool resumeNext(const std::function<void()>& step);

}  // namespace ui

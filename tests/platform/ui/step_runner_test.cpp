/*
 * Checks two ways of carrying on after a failed step: a runner of numbered steps that asks a
 * handler what to do next, and a wrapper that runs one call, reports whether it succeeded and
 * remembers the error. In both, ProgramEnded must pass straight through to the caller, since it
 * ends the program and is no failure to recover from.
 */
#include "platform/ui/step_runner.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/resume_next.h"
#include "platform/ui/shell.h"

TEST(StepRunner, ResumesStopsJumpsAndPassesTheEndOfTheProgram) {
  std::vector<int> ran;
  bool failAt30 = true;
  ui::StepRunner r;
  r.step(10, [&] { ran.push_back(10); })
      .step(20,
            [&] {
              ran.push_back(20);
              // Redirects the runner once this step returns, so step 30 is skipped in a run from
              // the start.
              r.jump(40);
            })
      .step(30, [&] { ran.push_back(30); })
      .step(40,
            [&] {
              ran.push_back(40);
              if (failAt30) throw platform::NumberedError(76, QStringLiteral("caminho"));
            })
      .step(50, [&] { ran.push_back(50); });

  int seenStep = 0, seenNumber = 0;
  // True means the run reached the end, even with a failure on the way: next() resumes at 50,
  // after the failed 40.
  EXPECT_TRUE(r.run([&](int step, const platform::NumberedError& e) {
    seenStep = step;
    seenNumber = e.number();
    return ui::StepRunner::next();
  }));
  EXPECT_EQ(ran, (std::vector<int>{10, 20, 40, 50}));
  EXPECT_EQ(seenStep, 40);
  EXPECT_EQ(seenNumber, 76);

  ran.clear();
  // Starting at 30 avoids the jump in step 20, so 30 falls through to 40; its failure stops the
  // run and the result is false.
  EXPECT_FALSE(r.run([](int, const platform::NumberedError&) { return ui::StepRunner::stop(); }, 30));
  EXPECT_EQ(ran, (std::vector<int>{30, 40}));

  ran.clear();
  int passes = 0;
  // The first failure at 40 goes back to 10, the second goes on to 50. The counter keeps this from
  // looping for ever, as step 40 fails each time.
  r.run([&](int, const platform::NumberedError&) { return ++passes == 1 ? ui::StepRunner::goTo(10) : ui::StepRunner::next(); },
        40);
  EXPECT_EQ(ran, (std::vector<int>{40, 10, 20, 40, 50}));

  EXPECT_THROW(r.run([](int, const platform::NumberedError&) { return ui::StepRunner::rethrow(); }, 40), platform::NumberedError);

  ui::StepRunner ends;
  ends.step(10, [] { throw ui::ProgramEnded(0); });
  EXPECT_THROW(ends.run([](int, const platform::NumberedError&) { return ui::StepRunner::next(); }), ui::ProgramEnded);
}

TEST(ResumeNext, KeepsTheLastFailureForTheRoutineAndLetsTheEndOfTheProgramThrough) {
  ui::ResumeNext err;
  EXPECT_TRUE(err([] {}));
  EXPECT_EQ(err.number(), 0);
  EXPECT_FALSE(err([] { throw platform::NumberedError(3021, QStringLiteral("Nenhum registro atual")); }));
  EXPECT_EQ(err.number(), 3021);
  EXPECT_EQ(err.description(), QStringLiteral("Nenhum registro atual"));
  // A step that runs through keeps the earlier failure; another failure replaces it.
  EXPECT_TRUE(err([] {}));
  EXPECT_EQ(err.number(), 3021);
  EXPECT_FALSE(err([] { throw std::runtime_error("sem disco"); }));
  // A standard exception carries no number, so it is given 5 and keeps its what() text as the
  // description.
  EXPECT_EQ(err.number(), 5);
  EXPECT_EQ(err.description(), QStringLiteral("sem disco"));
  err.clear();
  EXPECT_EQ(err.number(), 0);
  EXPECT_EQ(err.description(), QString());

  EXPECT_FALSE(ui::resumeNext([] { throw platform::NumberedError(13, QStringLiteral("Type mismatch")); }));
  EXPECT_TRUE(ui::resumeNext([] {}));
  EXPECT_THROW(ui::resumeNext([] { throw ui::ProgramEnded(0); }), ui::ProgramEnded);
  EXPECT_THROW(err([] { throw ui::ProgramEnded(0); }), ui::ProgramEnded);
  // No handler of the program's own failures takes the end of the program for one.
  bool taken = false;
  try {
    // Handlers are tried in order, so reaching the second one shows that ProgramEnded does not
    // derive from std::exception.
    throw ui::ProgramEnded(2);
  } catch (const std::exception&) {
    taken = true;
  } catch (const ui::ProgramEnded& e) {
    EXPECT_EQ(e.code, 2);
  }
  EXPECT_FALSE(taken);
}

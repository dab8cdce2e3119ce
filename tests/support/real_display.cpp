/*
 * Gives a test a real X display: a virtual server with a window manager on it, both kept running
 * as child processes for the object's lifetime. The test program then runs itself again on that
 * display for a single test, and an environment variable tells that second run where it is. A
 * failed start is left as text in error_ instead of being thrown. Mouse and keyboard input comes
 * from separate xdotool processes.
 */
#include "support/real_display.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>
#include <chrono>

namespace testsupport {
namespace {

constexpr char kOnDisplay[] = "TARVENDO_TEST_ON_DISPLAY";
// Bounds for a machine under load; the waits end as soon as their condition holds.
constexpr std::chrono::seconds kStart(60);
constexpr std::chrono::seconds kTest(240);

// Asks the process to end, and kills it if it is still there after ten seconds. A null or already
// ended process is left alone, so a half-started display can be destroyed too.
void end(std::unique_ptr<QProcess>& process) {
  if (!process || process->state() == QProcess::NotRunning) return;
  process->terminate();
  if (!process->waitForFinished(10000)) {
    process->kill();
    process->waitForFinished(10000);
  }
}

}  // namespace

bool onRealDisplay() { return qEnvironmentVariableIsSet(kOnDisplay); }

RealDisplay::RealDisplay() {
  // A display number is taken by the server that locks it first: each
  // number refused is in use, and the next is tried. Numbers well above
  // those people start by hand.
  const int first = 400 + int(::getpid() % 400);
  // Starting from the process id keeps test programs running side by side mostly apart: id 1234
  // gives 434, and numbers up to 633 are tried.
  for (int n = first; n < first + 200 && !server_; ++n) {
    auto server = std::make_unique<QProcess>();
    // Standard output must carry nothing but the display number, because a complete line there is
    // taken as the sign that the server is up; its messages go to standard error.
    server->setProcessChannelMode(QProcess::SeparateChannels);
    // -displayfd 1: the server writes its number on its output once it takes connections.
    server->start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                                           QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                           QStringLiteral("-displayfd"), QStringLiteral("1")});
    if (!server->waitForStarted(int(std::chrono::milliseconds(kStart).count()))) {
      error_ = QStringLiteral("Xvfb does not start: ") + server->errorString();
      return;
    }
    QDeadlineTimer deadline(kStart);
    // Ends in one of three ways: a line arrived and the server is up, the server exited because it
    // could not take the number, or time ran out. The second falls through to the next number; the
    // last gives up altogether.
    while (server->state() == QProcess::Running && !server->canReadLine() && !deadline.hasExpired())
      server->waitForReadyRead(100);
    if (server->canReadLine()) {
      name_ = QStringLiteral(":%1").arg(n);
      server_ = std::move(server);
    } else if (deadline.hasExpired()) {
      end(server);
      error_ = QStringLiteral("Xvfb :%1 did not come up").arg(n);
      return;
    }
  }
  if (!server_) {
    error_ = QStringLiteral("no free display");
    return;
  }
  // openbox runs its start-up command once it manages the screen.
  const QString ready = dir_.filePath(QStringLiteral("openbox-ready"));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Set for the child process alone; the test program's own DISPLAY stays as it was.
  environment.insert(QStringLiteral("DISPLAY"), name_);
  manager_ = std::make_unique<QProcess>();
  manager_->setProcessEnvironment(environment);
  manager_->setProcessChannelMode(QProcess::MergedChannels);
  manager_->setStandardOutputFile(dir_.filePath(QStringLiteral("openbox.log")));
  manager_->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                                              QStringLiteral("touch ") + ready});
  QDeadlineTimer deadline(kStart);
  // Stops early if the window manager exits, so a failed start does not use up the whole minute.
  while (manager_->state() != QProcess::NotRunning && !QFile::exists(ready) && !deadline.hasExpired())
    QThread::msleep(20);
  if (!QFile::exists(ready)) error_ = QStringLiteral("openbox did not come up on ") + name_;
}

RealDisplay::~RealDisplay() {
  // The window manager goes first, being a client of the server.
  end(manager_);
  end(server_);
}

// Runs this same executable with the filter narrowed to the given test, and turns a bad outcome
// into a failure of the calling test, with everything the child printed.
bool RealDisplay::runTest(const QString& filter) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), name_);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.insert(QString::fromLatin1(kOnDisplay), QStringLiteral("1"));
  QProcess run;
  run.setProcessEnvironment(environment);
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
  const bool ended = run.waitForFinished(int(std::chrono::milliseconds(kTest).count()));
  if (!ended) {
    run.kill();
    run.waitForFinished();
  }
  const QString printed = QString::fromUtf8(run.readAll());
  // The exit code is not enough: a filter that matches no test, or a test that is skipped, also
  // exits with 0. The printed line must report exactly one passed test; "0 tests" or "12 tests"
  // does not match.
  const bool passed = ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0 &&
                      printed.contains(QStringLiteral("[  PASSED  ] 1 test"));
  if (!passed) ADD_FAILURE() << filter.toStdString() << (ended ? "" : " did not end") << " on " << name_.toStdString() << ":\n"
                             << printed.toStdString();
  return passed;
}

// Returns without waiting, so the caller can go on handling events while the input arrives; the
// caller owns the process and must keep it until it ends.
std::unique_ptr<QProcess> xdotool(const QStringList& arguments) {
  auto run = std::make_unique<QProcess>();
  run->setProcessChannelMode(QProcess::ForwardedChannels);
  run->start(QStringLiteral("xdotool"), arguments);
  return run;
}

// False while it still runs, so it can serve as the condition of a wait.
bool finished(const QProcess& xdotool) {
  return xdotool.state() == QProcess::NotRunning && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

}  // namespace testsupport

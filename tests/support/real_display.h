// A display of its own for a test that must go through a real X server and
// window manager, as a user's keys do: Xvfb at 1366x768 on a display number
// nobody uses (parallel runs each take their own), openbox on it, and this
// test program run again there, through xcb, for the one test that types.
//
//   TEST(Tela, ...) {
//     testsupport::RealDisplay tela;
//     ASSERT_TRUE(tela.ok()) << tela.error();
//     EXPECT_TRUE(tela.runTest("Ordem.OnTheDisplay..."));
//   }
//   TEST_F(Ordem, OnTheDisplay...) {
//     if (!testsupport::onRealDisplay()) GTEST_SKIP() << "run by Tela...";
//     ...
//   }
//
// Both servers end with the object. It needs Xvfb, openbox and xdotool
// (scripts/bootstrap installs them).
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// Whether this program runs on a RealDisplay, started by runTest.
bool onRealDisplay();

class RealDisplay {
 public:
  RealDisplay();
  ~RealDisplay();
  RealDisplay(const RealDisplay&) = delete;
  RealDisplay& operator=(const RealDisplay&) = delete;

  bool ok() const { return error_.isEmpty(); }
  QString error() const { return error_; }
  // ":N"
  QString name() const { return name_; }

  // Runs the test (a GoogleTest filter) of this program on the display, with
  // the environment of this run; false, with what it printed added to the
  // failure, when it fails or does not end within the bound.
  bool runTest(const QString& filter);

 private:
  QTemporaryDir dir_;
  std::unique_ptr<QProcess> server_;
  std::unique_ptr<QProcess> manager_;
  QString name_;
  QString error_;
};

// Starts xdotool on this program's display with the arguments: it types
// while the program goes on (wait for it with finished()).
std::unique_ptr<QProcess> xdotool(const QStringList& arguments);
// Whether it ended well.
bool finished(const QProcess& xdotool);

}  // namespace testsupport

#include "support/run_tests.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

namespace testsupport {

// Forms, timers and posted events behave as in the program.
int runTests(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Files a station keeps for itself go to a folder of this run, never the
  // user's, and never one that test programs running beside it share.
  QTemporaryDir estacao;
  qputenv("XDG_DATA_HOME", estacao.filePath(QStringLiteral("data")).toUtf8());
  qputenv("XDG_CONFIG_HOME", estacao.filePath(QStringLiteral("config")).toUtf8());
  qputenv("XDG_CACHE_HOME", estacao.filePath(QStringLiteral("cache")).toUtf8());
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace testsupport

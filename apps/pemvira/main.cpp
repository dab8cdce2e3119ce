// Pemvira: puts a downloaded main program in place of the installed one.
#include <QApplication>

#include "core/program_window.h"
#include "setup/pemvira.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  core::installQtTranslations();
  QApplication::setApplicationName(QStringLiteral("Pemvira"));
  QApplication::setApplicationDisplayName(QStringLiteral("Pemvira"));
  return setup::runPemvira();
}

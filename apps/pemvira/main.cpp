// Pemvira: puts a downloaded main program in place of the installed one.
#include <QApplication>

#include "setup/pemvira.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pemvira"));
  QApplication::setApplicationDisplayName(QStringLiteral("Pemvira"));
  return setup::runPemvira();
}

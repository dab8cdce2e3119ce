// Pemvira: puts a downloaded main program in place of the installed one.
#include <QApplication>

#include "platform/ui/application.h"
#include "platform/ui/translations.h"
#include "setup/pemvira.h"

int main(int argc, char** argv) {
  ui::Application app(argc, argv);
  ui::installQtTranslations();
  QApplication::setApplicationName(QStringLiteral("Pemvira"));
  QApplication::setApplicationDisplayName(QStringLiteral("Pemvira"));
  return setup::runPemvira();
}

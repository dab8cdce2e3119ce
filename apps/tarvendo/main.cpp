// Tarvendo, the main program: wires the areas together and starts.
#include <QApplication>

#include "core/startup.h"
#include "platform/ui/application.h"
#include "platform/ui/translations.h"
#include "wiring/wiring.h"

// Wires the program before core::main starts it, then stays in Qt's event loop, whose code it
// returns.
int main(int argc, char** argv) {
  ui::Application app(argc, argv);
  ui::installQtTranslations();
  QApplication::setApplicationName(QStringLiteral("Tarvendo"));
  QApplication::setApplicationDisplayName(QStringLiteral("Tarvendo"));
  QApplication::setApplicationVersion(QStringLiteral(TARVENDO_VERSION));
  // Closing the last window must not end exec; the loop ends only on an explicit quit or exit.
  QApplication::setQuitOnLastWindowClosed(false);

  wiring::wireProgram();
  core::main();
  return QApplication::exec();
}

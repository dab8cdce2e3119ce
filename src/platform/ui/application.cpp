/*
 * Event delivery runs through notify into guarded, which turns an exception into a message box and
 * a false result for the caller.
 */
#include "platform/ui/application.h"

#include <time.h>

#include <QFileInfo>
#include <exception>

#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"

namespace ui {

void fixafusolocal() {
  // A TZ that is set but empty counts as unset and is replaced; without the zone file the
  // environment stays as it was.
  if (!qEnvironmentVariableIsEmpty("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime"))) return;
  qputenv("TZ", ":/etc/localtime");
  tzset();
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { fixafusolocal(); }

bool Application::guarded(const std::function<bool()>& deliver, const QString& title) {
  try {
    return deliver();
  } catch (const platform::NumberedError& error) {
    // The description is filled in last, so a "%1" inside it stays as written.
    dialogs().exibemensagem(QStringLiteral("Erro: %1 - %2").arg(error.number()).arg(error.description()), vbExclamation, title);
  } catch (const std::exception& error) {
    dialogs().exibemensagem(QStringLiteral("Erro: ") + QString::fromStdString(error.what()), vbExclamation, title);
  } catch (...) {
    dialogs().exibemensagem(QStringLiteral("Erro inesperado."), vbExclamation, title);
  }
  return false;
}

bool Application::notify(QObject* receiver, QEvent* event) {
  return guarded([&] { return QApplication::notify(receiver, event); }, applicationDisplayName());
}

}  // namespace ui

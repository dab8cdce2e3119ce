// Tarvendo, the main program.
#include <QApplication>
#include <QDir>

#include "common/msgxp.h"
#include "core/program_window.h"
#include "core/settings_file.h"
#include "core/startup_state.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/ui/form_registry.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarvendo"));
  QApplication::setApplicationDisplayName(QStringLiteral("Tarvendo"));
  common::registerForms(ui::forms());

  // Until the first-run set-up exists, a station without settings gets an
  // embedded database in a data folder of its own beside the program.
  core::StartupState& st = core::startup();
  if (!core::readSettingsFile(st.pastaprograma)) {
    const QString folder = QDir(st.pastaprograma).filePath(QStringLiteral("dados"));
    QDir().mkpath(folder);
    core::writeSettingsFile(st.pastaprograma, {QString::fromLatin1(core::EmbeddedServer), 1, {}, {}, folder + u'/'});
  }
  if (const auto f = core::readSettingsFile(st.pastaprograma); f && core::isEmbeddedServer(f->servidorsql)) {
    auto db = db::Database::open(core::serverSettings(*f));
    for (const QString& catalog : st.nomesbancos)
      if (!catalog.isEmpty()) db->createCatalog(catalog);
  }
  return core::runProgramWindow(QStringLiteral("Tarvendo"),
                                QStringLiteral("Sistema de gestão para empresas de manutenção de equipamentos de combate a incêndio."));
}

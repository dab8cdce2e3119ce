/*
 * Sets up the program and data folders before the wait window opens, because the switch it makes
 * reads both from the startup state.
 */
#include "setup/pemvira.h"

#include <QDir>
#include <QGuiApplication>

#include "common/installation.h"
#include "core/settings_file.h"
#include "core/startup_state.h"
#include "platform/ui/dialogs.h"
#include "setup/troca.h"

namespace setup {

QString programabaixado() { return QDir(core::startup().pastadados).filePath(QStringLiteral("downloads/tarvendo")); }

int runPemvira() {
  core::StartupState& st = core::startup();
  // This value stays when the settings file yields nothing or throws; a throw is told in two
  // messages and the wait window still opens.
  st.pastadados = st.pastaprograma;
  common::carregainstalacao(st.pastaprograma);
  try {
    if (const auto f = core::readSettingsFile(st.pastaprograma)) st.pastadados = f->pastadados;
  } catch (const std::exception& e) {
    ui::dialogs().msgBox(QStringLiteral("Error : %1").arg(QString::fromUtf8(e.what())), ui::vbOKOnly, QStringLiteral("Pemvira"));
    ui::dialogs().msgBox(QStringLiteral("Arquivo de Configuração Não Localizado!!"), ui::vbOKOnly, QStringLiteral("Pemvira"));
  }
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  troca form;
  ui::dialogs().runModal(form);
  QGuiApplication::restoreOverrideCursor();
  return 0;
}

}  // namespace setup

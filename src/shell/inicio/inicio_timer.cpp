// The main window's update check: a copy of the settings file for the
// shared data folder, and the offer to switch to a downloaded program.
#include <QDir>
#include <QFileInfo>

#include "common/issuing_company.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/update_key.h"
#include "core/programs.h"
#include "core/settings_file.h"
#include "core/startup_state.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/shell.h"
#include "shell/ajustes.h"
#include "shell/inicio/inicio.h"

namespace shell {
namespace {

// The data folder keeps a copy of this station's settings file for the
// other stations; the copy never carries the database password.
void copiaconfiguracao() {
  // A copy that fails is tried again at the next tick.
  ui::resumeNext([] {
    const core::StartupState& st = core::startup();
    if (st.pastadados.trimmed().isEmpty() || st.pastaprograma.isEmpty()) return;
    const QString nome = QString::fromLatin1(core::SettingsFileName);
    if (QFileInfo::exists(QDir(st.pastadados).filePath(nome))) return;
    if (!QFileInfo::exists(QDir(st.pastaprograma).filePath(nome))) return;
    if (QDir(st.pastadados).absolutePath() == QDir(st.pastaprograma).absolutePath()) return;
    std::optional<core::SettingsFile> arquivo = core::readSettingsFile(st.pastaprograma);
    if (!arquivo) return;
    arquivo->senhasql.clear();
    core::writeSettingsFile(st.pastadados, *arquivo);
  });
}

// A downloaded main program newer than the installed one, which the
// update's signed manifest vouches for.
bool haversaonova() {
  const core::StartupState& st = core::startup();
  if (st.pastadados.trimmed().isEmpty()) return false;
  const QFileInfo baixado(QDir(st.pastadados).filePath(QStringLiteral("downloads/tarvendo")));
  const QFileInfo instalado(core::programa(QStringLiteral("tarvendo")));
  if (!baixado.isFile() || !instalado.isFile()) return false;
  if (baixado.lastModified() <= instalado.lastModified()) return false;
  return common::verificaarquivobaixado(baixado.absoluteFilePath(), QStringLiteral("tarvendo"), baixado.absolutePath(),
                                        st.pastaprograma);
}

}  // namespace

void inicio::Timer4_Timer() {
  copiaconfiguracao();
  const QString semAtualizacao = ajustes().cnpjsematualizacao;
  if (!semAtualizacao.isEmpty() && common::empresa().cnpjempresa == semAtualizacao) return;
  if (!haversaonova()) return;

  // No tick comes while the question or its reminder is open.
  Timer4->stop();
  if (common::confirma(
          QStringLiteral("Existem Itens a serem atualizados o programa necessita ser fechado Deseja Fazer isso Agora??"))) {
    const QString pemvira = QFileInfo(core::programa(QStringLiteral("pemvira"))).absoluteFilePath();
    if (QFileInfo(pemvira).isFile() && ui::shell().startProgram(pemvira, {})) ui::shell().endProgram(0);
    common::exibemensagem(QStringLiteral("Não foi possível iniciar o programa de atualização %1").arg(pemvira));
  } else {
    common::exibemensagem(QStringLiteral("Voce será avisado novamente em 1 minuto!!"));
  }
  Timer4->setInterval(60000);
  if (!semverificacao_) Timer4->start();
}

}  // namespace shell

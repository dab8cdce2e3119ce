#include "setup/pemvira.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "core/settings_file.h"
#include "core/startup_state.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/shell.h"

namespace setup {

QString programabaixado() {
  return QDir(core::startup().pastadados).filePath(QStringLiteral("downloads/tarvendo"));
}

troca::troca() : ui::FormBase(QStringLiteral("troca")) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setStyleSheet(QStringLiteral("background: #c0ffff;"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("Aguarde Atualizando..."), this);
  label->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold;"));
  layout->addWidget(label);
  setFixedSize(300, 60);
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
  Timer1 = ui::clock().createTimer(this);
  Timer1->setInterval(5000);
  connect(Timer1, &ui::ClockTimer::timeout, this, &troca::Timer1_Timer);
  Timer1->start();
}

void troca::Timer1_Timer() {
  Timer1->stop();
  QCoreApplication::processEvents();
  // A downloaded program replaces the installed one only once the update's
  // signed manifest vouches for it; nothing verifies downloads here yet, so
  // an unverified file is refused and the installed program stays.
  if (QFileInfo::exists(programabaixado())) {
    ui::dialogs().msgBox(QStringLiteral("A versão baixada (%1) não pôde ser verificada pela assinatura da atualização.\r"
                                        "O programa instalado não foi trocado.")
                             .arg(programabaixado()),
                         ui::vbExclamation, QStringLiteral("Atenção"));
    ui::shell().endProgram(1);
  }
  ui::dialogs().msgBox(QStringLiteral("Pronto!!"), ui::vbExclamation, QStringLiteral("Atenção"));
  ui::shell().endProgram(0);
}

int runPemvira() {
  core::StartupState& st = core::startup();
  st.pastadados = st.pastaprograma;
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

/*
 * Shows a frameless notice for five seconds, then swaps the installed program for the downloaded
 * one and asks the shell to end the program. The constructor starts the timer, its tick calls
 * trocaprograma, and the value that returns picks the message and the exit code. With no download
 * present the tick goes straight to the closing message with code 0.
 */
#include "setup/troca.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <filesystem>

#include "common/update_key.h"
#include "core/startup_state.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/shell.h"
#include "setup/pemvira.h"

namespace setup {

namespace {

// NaoVerificada is a copy that failed the manifest check, NaoCopiada a failed copy or rename. In
// both the installed file is still the old one.
enum class Troca { Feita, NaoVerificada, NaoCopiada };

// Copies the downloaded program beside the installed one, checks that copy
// against the update's signed manifest kept in the downloads folder, and
// only then puts it in the installed program's place.
Troca trocaprograma(QString& motivo) {
  const QString pastaprograma = core::startup().pastaprograma;
  const QString baixado = programabaixado();
  const QString instalado = QDir(pastaprograma).filePath(QStringLiteral("tarvendo"));
  const QString copia = QDir(pastaprograma).filePath(QStringLiteral(".tarvendo.novo"));
  // QFile::copy refuses to overwrite, so a copy left by an interrupted run would make the next one
  // fail.
  QFile::remove(copia);
  if (!QFile::copy(baixado, copia)) {
    motivo = QStringLiteral("não foi possível copiar %1 para %2").arg(baixado, pastaprograma);
    return Troca::NaoCopiada;
  }
  // The check reads the copy, not the download, so the file that was checked is the one renamed
  // into place, even if the download changes meanwhile.
  if (!common::verificaarquivobaixado(copia, QStringLiteral("tarvendo"), QFileInfo(baixado).absolutePath(), pastaprograma,
                                      &motivo)) {
    QFile::remove(copia);
    return Troca::NaoVerificada;
  }
  // Mode 0755, set while the file still has its temporary name, ahead of the rename that makes it
  // the installed program.
  QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                   QFile::ReadOther | QFile::ExeOther);
  std::error_code erro;
  // Both names lie in the program folder, so the rename stays within one directory and replaces
  // the old file. A failure comes back in erro instead of as an exception.
  std::filesystem::rename(std::filesystem::path(QFile::encodeName(copia).toStdString()),
                          std::filesystem::path(QFile::encodeName(instalado).toStdString()), erro);
  if (erro) {
    QFile::remove(copia);
    motivo = QString::fromLocal8Bit(erro.message().c_str());
    return Troca::NaoCopiada;
  }
  return Troca::Feita;
}

}  // namespace

troca::troca() : ui::FormBase(QStringLiteral("troca")) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setStyleSheet(QStringLiteral("background: #c0ffff;"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("Aguarde Atualizando..."), this);
  label->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold;"));
  layout->addWidget(label);
  // The notice shows whole in the font on screen.
  setFixedSize(minimumSizeHint().expandedTo(QSize(300, 60)));
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
  Timer1 = ui::clock().createTimer(this);
  Timer1->setInterval(5000);
  connect(Timer1, &ui::ClockTimer::timeout, this, &troca::Timer1_Timer);
  Timer1->start();
}

void troca::Timer1_Timer() {
  // Stopped before events are processed: a timer still running could tick again there or behind a
  // message box and start a second swap.
  Timer1->stop();
  QCoreApplication::processEvents();
  // A downloaded program replaces the installed one only when the update's
  // signed manifest vouches for it; otherwise the installed program stays.
  if (QFileInfo::exists(programabaixado())) {
    QString motivo;
    const Troca t = trocaprograma(motivo);
    if (t == Troca::NaoVerificada) {
      ui::dialogs().msgBox(QStringLiteral("A versão baixada (%1) não pôde ser verificada pela assinatura da atualização: %2\r"
                                          "O programa instalado não foi trocado.")
                               .arg(programabaixado(), motivo),
                           ui::vbExclamation, QStringLiteral("Atenção"));
      ui::shell().endProgram(1);
    }
    if (t == Troca::NaoCopiada) {
      ui::dialogs().msgBox(QStringLiteral("O programa instalado não pôde ser trocado: %1").arg(motivo), ui::vbCritical,
                           QStringLiteral("Pemvira"));
      ui::shell().endProgram(1);
    }
  }
  ui::dialogs().msgBox(QStringLiteral("Pronto!!"), ui::vbExclamation, QStringLiteral("Atenção"));
  ui::shell().endProgram(0);
}

}  // namespace setup

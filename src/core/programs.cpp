/*
 * Finds the system's other programs by name in the program folder and starts the company
 * registration from there.
 */
#include "core/programs.h"

#include <QDir>
#include <QFileInfo>

#include "common/msgxp.h"
#include "core/startup_state.h"
#include "platform/ui/shell.h"

namespace core {

QString programa(const QString& nome) { return QDir(startup().pastaprograma).filePath(nome); }

void abreregistroempresa() {
  const QString lumendo = programa(QStringLiteral("lumendo"));
  // A file that is absent, not executable or fails to start leads to the same message below.
  if (QFileInfo(lumendo).isExecutable() && ui::shell().startProgram(lumendo, {})) return;
  common::exibemensagem(QStringLiteral("Não há empresa completa cadastrada e o programa de cadastro da empresa (Lumendo) "
                                       "não foi encontrado na pasta do programa: %1")
                            .arg(startup().pastaprograma));
}

}  // namespace core

// Pemvira.
#include <QApplication>

#include "common/msgxp.h"
#include "core/program_window.h"
#include "platform/ui/form_registry.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pemvira"));
  QApplication::setApplicationDisplayName(QStringLiteral("Pemvira"));
  common::registerForms(ui::forms());
  return core::runProgramWindow(QStringLiteral("Pemvira"), QStringLiteral("Troca o programa principal pela versão nova baixada, depois de verificada."));
}

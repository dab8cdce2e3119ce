// Lumendo.
#include <QApplication>

#include "common/msgxp.h"
#include "core/program_window.h"
#include "platform/ui/form_registry.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lumendo"));
  QApplication::setApplicationDisplayName(QStringLiteral("Lumendo"));
  common::registerForms(ui::forms());
  return core::runProgramWindow(QStringLiteral("Lumendo"), QStringLiteral("Cadastro da primeira empresa, quando o banco de dados ainda não tem nenhuma."));
}

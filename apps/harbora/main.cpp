// Harbora.
#include <QApplication>

#include "common/msgxp.h"
#include "core/program_window.h"
#include "platform/ui/application.h"
#include "platform/ui/translations.h"
#include "platform/ui/form_registry.h"

int main(int argc, char** argv) {
  ui::Application app(argc, argv);
  ui::installQtTranslations();
  QApplication::setApplicationName(QStringLiteral("Harbora"));
  QApplication::setApplicationDisplayName(QStringLiteral("Harbora"));
  common::registerForms(ui::forms());
  return core::runProgramWindow(QStringLiteral("Harbora"),
                                QStringLiteral("Transferência e manutenção dos bancos de dados: cria o servidor, os catálogos e "
                                               "o login, copia estruturas, registros e procedures entre servidores, faz cópias "
                                               "de segurança, restaura e repara catálogos e busca atualizações do programa."));
}

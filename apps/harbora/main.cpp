// Harbora: with any command-line text, the unattended update run (no
// window, its lines in harbora.log, its exit code the run's outcome);
// without, the transfer form.
#include <QApplication>
#include <QCoreApplication>

#include "harbora/arquivos.h"
#include "harbora/execucao.h"
#include "harbora/frmftp.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/ui/application.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/translations.h"
#include "wiring/wiring.h"

int main(int argc, char** argv) {
  ui::Application app(argc, argv);
  ui::installQtTranslations();
  QApplication::setApplicationName(QStringLiteral("Harbora"));
  QApplication::setApplicationDisplayName(QStringLiteral("Harbora"));
  wiring::declareSchema(db::schema());
  wiring::registerProcedures(db::procedures());
  const QString pasta = QCoreApplication::applicationDirPath();
  harbora::carregaconfiguracao(pasta);
  QStringList linha = QCoreApplication::arguments();
  linha.removeFirst();
  if (!linha.join(u' ').trimmed().isEmpty()) return harbora::executaautomatico(pasta);
  harbora::registerForms(ui::forms());
  return harbora::rodafrmftp(pasta);
}

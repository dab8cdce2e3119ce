// Tarvendo, the main program: wires the areas together and starts.
#include <QApplication>

#include "common/msgxp.h"
#include "common/schema.h"
#include "company/schema.h"
#include "core/schema.h"
#include "core/startup.h"
#include "core/startup_windows.h"
#include "platform/db/schema.h"
#include "platform/ui/form_registry.h"
#include "security/schema.h"
#include "security/senhas.h"
#include "shell/inicio.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarvendo"));
  QApplication::setApplicationDisplayName(QStringLiteral("Tarvendo"));
  QApplication::setQuitOnLastWindowClosed(false);

  db::Schema& schema = db::schema();
  common::declareSchema(schema);
  core::declareSchema(schema);
  security::declareSchema(schema);
  company::declareSchema(schema);

  ui::FormRegistry& forms = ui::forms();
  common::registerForms(forms);
  core::registerForms(forms);
  security::registerForms(forms);
  shell::registerForms(forms);

  core::main();
  return QApplication::exec();
}

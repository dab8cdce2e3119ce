// Lumendo: the first company record.
#include <QApplication>

#include "common/msgxp.h"
#include "company/schema.h"
#include "platform/ui/application.h"
#include "platform/ui/translations.h"
#include "platform/db/schema.h"
#include "platform/ui/form_registry.h"
#include "setup/lumendo/lumendo.h"

// Registers the common forms and declares the company tables, then hands over to
// setup::runLumendo, whose result becomes the exit code; both registries must be filled before
// that call.
int main(int argc, char** argv) {
  ui::Application app(argc, argv);
  ui::installQtTranslations();
  QApplication::setApplicationName(QStringLiteral("Lumendo"));
  QApplication::setApplicationDisplayName(QStringLiteral("Lumendo"));
  common::registerForms(ui::forms());
  company::declareSchema(db::schema());
  return setup::runLumendo();
}

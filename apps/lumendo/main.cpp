// Lumendo: the first company record.
#include <QApplication>

#include "common/msgxp.h"
#include "company/schema.h"
#include "core/program_window.h"
#include "platform/db/schema.h"
#include "platform/ui/form_registry.h"
#include "setup/lumendo.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  core::installQtTranslations();
  QApplication::setApplicationName(QStringLiteral("Lumendo"));
  QApplication::setApplicationDisplayName(QStringLiteral("Lumendo"));
  common::registerForms(ui::forms());
  company::declareSchema(db::schema());
  return setup::runLumendo();
}

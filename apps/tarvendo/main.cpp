// Tarvendo, the main program: wires the areas together and starts.
#include <QApplication>
#include <QDir>

#include "common/host_services.h"
#include "common/msgxp.h"
#include "common/schema.h"
#include "company/forms.h"
#include "company/schema.h"
#include "platform/ui/translations.h"
#include "core/schema.h"
#include "core/startup.h"
#include "core/startup_state.h"
#include "core/startup_windows.h"
#include "finance/forms.h"
#include "finance/procedures.h"
#include "finance/schema.h"
#include "fiscal/procedures.h"
#include "fiscal/schema.h"
#include "mail/forms.h"
#include "mail/schema.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/ui/form_registry.h"
#include "purchasing/schema.h"
#include "registers/forms.h"
#include "registers/procedures.h"
#include "registers/schema.h"
#include "remote/forms.h"
#include "reports/catalogue_schema.h"
#include "reports/forms.h"
#include "reports/procedures.h"
#include "reports/schema.h"
#include "sales/forms.h"
#include "sales/quote_print.h"
#include "sales/schema.h"
#include "security/forms.h"
#include "security/logged_user.h"
#include "security/procedures.h"
#include "security/schema.h"
#include "shell/inicio.h"
#include "shell/schema.h"
#include "shell/services.h"
#include "staff/schema.h"
#include "workshop/forms.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::installQtTranslations();
  QApplication::setApplicationName(QStringLiteral("Tarvendo"));
  QApplication::setApplicationDisplayName(QStringLiteral("Tarvendo"));
  QApplication::setApplicationVersion(QStringLiteral(TARVENDO_VERSION));
  QApplication::setQuitOnLastWindowClosed(false);

  db::Schema& schema = db::schema();
  common::declareSchema(schema);
  core::declareSchema(schema);
  security::declareSchema(schema);
  company::declareSchema(schema);
  mail::declareSchema(schema);
  reports::declareSchema(schema);
  registers::declareSchema(schema);
  workshop::declareSchema(schema);
  finance::declareSchema(schema);
  sales::declareSchema(schema);
  fiscal::declareSchema(schema);
  purchasing::declareSchema(schema);
  staff::declareSchema(schema);
  shell::declareSchema(schema);
  // Copies of the other areas' tables: declared after them.
  reports::declareCatalogueSchema(schema);

  db::ProcedureRegistry& procedures = db::procedures();
  workshop::registerProcedures(procedures);
  finance::registerProcedures(procedures);
  registers::registerProcedures(procedures);
  fiscal::registerProcedures(procedures);
  security::registerProcedures(procedures);
  reports::registerProcedures(procedures);

  ui::FormRegistry& forms = ui::forms();
  common::registerForms(forms);
  core::registerForms(forms);
  security::registerForms(forms);
  company::registerForms(forms);
  reports::registerForms(forms);
  registers::registerForms(forms);
  workshop::registerForms(forms);
  sales::registerForms(forms);
  finance::registerForms(forms);
  mail::registerForms(forms);
  remote::registerForms(forms);
  shell::registerForms(forms);
  shell::registerServices();
  sales::registerServices();

  common::HostServices& host = common::servicos();
  host.usuariologado = [] { return security::usuario().usuariologado; };
  host.pastadocumentos = [] {
    const core::StartupState& st = core::startup();
    return QDir(st.pastadados).filePath(st.pastadocumentos);
  };

  core::main();
  return QApplication::exec();
}

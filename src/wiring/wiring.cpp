/*
 * Joins the areas of the program into one by calling their declare and register functions on
 * shared registries. wireProgram is the entry point: it starts the schema declaration, fills the
 * procedure and form registries, registers services and then sets the hooks through which the
 * lower layers reach the areas above them. The other three functions take their registry as a
 * parameter, so they can also be run on one of the caller's own.
 */
#include "wiring/wiring.h"

#include <QDir>

#include "charts/forms.h"
#include "charts/procedures.h"
#include "charts/schema.h"
#include "common/host_services.h"
#include "common/msgxp.h"
#include "common/schema.h"
#include "common/server_unreachable.h"
#include "company/forms.h"
#include "company/schema.h"
#include "core/schema.h"
#include "core/startup_state.h"
#include "core/startup_windows.h"
#include "finance/forms.h"
#include "finance/procedures.h"
#include "finance/schema.h"
#include "fiscal/forms.h"
#include "fiscal/procedures.h"
#include "fiscal/schema.h"
#include "mail/anexo_record.h"
#include "mail/forms.h"
#include "mail/schema.h"
#include "marine/forms.h"
#include "marine/procedures.h"
#include "marine/schema.h"
#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/ui/form_registry.h"
#include "purchasing/forms.h"
#include "purchasing/procedures.h"
#include "purchasing/schema.h"
#include "registers/forms.h"
#include "registers/procedures.h"
#include "registers/schema.h"
#include "remote/forms.h"
#include "remote/schema.h"
#include "reports/catalogue_schema.h"
#include "reports/forms.h"
#include "reports/procedures.h"
#include "reports/schema.h"
#include "sales/forms.h"
#include "sales/procedures.h"
#include "sales/quote_print.h"
#include "sales/schema.h"
#include "secondline/forms.h"
#include "secondline/procedures.h"
#include "secondline/schema.h"
#include "security/forms.h"
#include "security/logged_user.h"
#include "security/procedures.h"
#include "security/schema.h"
#include "shell/inicio/inicio.h"
#include "shell/schema.h"
#include "shell/services.h"
#include "staff/forms.h"
#include "staff/schema.h"
#include "workshop/forms.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"

namespace wiring {

// A new area's tables belong among the calls before declareCompanyNamings, so that they are
// already in the schema when the last two steps run.
void declareSchema(db::Schema& schema) {
  common::declareSchema(schema);
  core::declareSchema(schema);
  security::declareSchema(schema);
  company::declareSchema(schema);
  mail::declareSchema(schema);
  reports::declareSchema(schema);
  registers::declareSchema(schema);
  workshop::declareSchema(schema);
  marine::declareSchema(schema);
  finance::declareSchema(schema);
  sales::declareSchema(schema);
  secondline::declareSchema(schema);
  fiscal::declareSchema(schema);
  purchasing::declareSchema(schema);
  staff::declareSchema(schema);
  shell::declareSchema(schema);
  charts::declareSchema(schema);
  remote::declareSchema(schema);
  // Works on the schema as a whole after the areas have declared their tables, and so does not
  // stand beside company::declareSchema above.
  company::declareCompanyNamings(schema);
  // Copies of the other areas' tables: declared after them.
  reports::declareCatalogueSchema(schema);
}

// Shorter than the other two lists: common, core, company, remote, staff and shell have no call
// here. An area that gains its first procedure needs a line added.
void registerProcedures(db::ProcedureRegistry& procedures) {
  workshop::registerProcedures(procedures);
  charts::registerProcedures(procedures);
  marine::registerProcedures(procedures);
  finance::registerProcedures(procedures);
  security::registerProcedures(procedures);
  reports::registerProcedures(procedures);
  registers::registerProcedures(procedures);
  fiscal::registerProcedures(procedures);
  sales::registerProcedures(procedures);
  secondline::registerProcedures(procedures);
  purchasing::registerProcedures(procedures);
  mail::registerProcedures(procedures);
}

// A form is opened through this registry, so an area left out here compiles and links but its
// forms are not registered.
void registerForms(ui::FormRegistry& forms) {
  common::registerForms(forms);
  core::registerForms(forms);
  security::registerForms(forms);
  company::registerForms(forms);
  reports::registerForms(forms);
  registers::registerForms(forms);
  workshop::registerForms(forms);
  marine::registerForms(forms);
  sales::registerForms(forms);
  secondline::registerForms(forms);
  fiscal::registerForms(forms);
  purchasing::registerForms(forms);
  finance::registerForms(forms);
  mail::registerForms(forms);
  remote::registerForms(forms);
  charts::registerForms(forms);
  staff::registerForms(forms);
  shell::registerForms(forms);
}

void wireProgram() {
  // The tables are declared while the start shows its first window; the
  // first use of the schema waits for them.
  db::declareSchemaBeside([](db::Schema& s) { declareSchema(s); });
  // The lambda above captures nothing, so it may still run after this function has returned. The
  // two registries here are filled at once, on the calling thread.
  registerProcedures(db::procedures());
  registerForms(ui::forms());
  shell::registerServices();
  sales::registerServices();

  // A lost server connection is made again by the data layer; the user is
  // asked while the server does not answer.
  db::setUnreachableHandler(common::servidornaoresponde);

  // The common area does not include the security or core headers for these values; it gets them
  // through functions set here.
  common::HostServices& host = common::servicos();
  // Reads the user at the time of the call, so a login that happens after the wiring is seen.
  host.usuariologado = [] { return security::usuario().usuariologado; };
  // Also worked out on each call, from the start-up state of that moment. filePath joins the two
  // parts, "/dados" and "docs" giving "/dados/docs", and returns the second part alone when it is
  // an absolute path.
  host.pastadocumentos = [] {
    const core::StartupState& st = core::startup();
    return QDir(st.pastadados).filePath(st.pastadocumentos);
  };
}

}  // namespace wiring

/*
 * Puts program-wide state back in a fixed order: forms, the areas, the database registries, the
 * report settings, then the user-interface seams. The areas are reached through one installed
 * function pointer, so this code includes none of their headers.
 */
#include "support/program_state.h"

#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/db/shared_record_sets.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/shell.h"
#include "support/form_harness.h"

namespace testsupport {

namespace {

void (*areaStateReset)() = nullptr;

}  // namespace

void setAreaStateReset(void (*reset)()) { areaStateReset = reset; }

void resetProgramState() {
  // Forms first: a form may still hold the areas' record sets.
  ui::forms().clear();
  if (areaStateReset) areaStateReset();

  db::resetSharedRecordSets();
  db::connections().closeAll();
  db::schema().clear();
  db::procedures().clear();

  report::setPrinting(nullptr);
  report::setTemplateFolders({});
  report::setInstalledTemplatesFolder(QString());

  ui::setProgramMessageBox(nullptr);
  // With no shell set, the next line clears the run printer on the production shell; a live
  // harness's shell is put in place after that.
  ui::setShell(nullptr);
  ui::shell().setRunPrinter(QString());
  if (FormHarness* h = FormHarness::live()) {
    ui::setDialogs(&h->dialogs());
    ui::setShell(&h->shell());
    ui::setClock(&h->clock());
  } else {
    ui::setDialogs(nullptr);
    ui::setClock(nullptr);
  }
}

}  // namespace testsupport

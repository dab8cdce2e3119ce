// The main of the business areas' test programs: the reset of the program's
// state takes in every area's.
#include "common/host_services.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/startup_state.h"
#include "mail/mail_state.h"
#include "mail/outlook_mail.h"
#include "marine/estrada.h"
#include "registers/registers_state.h"
#include "registers/remote_server.h"
#include "reports/print_state.h"
#include "sales/quote_state.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/search.h"
#include "shell/ajustes.h"
#include "support/program_state.h"
#include "support/run_tests.h"

namespace {

// Handed over as a plain function pointer, so it takes no arguments; resetProgramState runs it
// after the forms are cleared and before the connections are closed. An area whose reset is not
// called here would carry its state from one test into the next.
void resetAreaStates() {
  common::resetShared();
  common::resetEmpresa();
  common::resetRelatorio();
  common::resetInstalacao();
  common::resetConfiguracoes();
  common::resetServicos();
  core::resetStartup();
  security::resetUsuario();
  security::resetDireitos();
  security::resetPedidopesquisa();
  mail::resetEstadoemail();
  mail::resetCorpoemail();
  marine::resetEstrada();
  registers::resetEstado();
  registers::resetBancoremoto();
  reports::resetImpressao();
  sales::resetEstado();
  shell::resetAjustes();
}

}  // namespace

int main(int argc, char** argv) {
  // Installed before the tests run: while the pointer is null, resetProgramState skips the areas'
  // part without a word, and tests would see what earlier ones left.
  testsupport::setAreaStateReset(&resetAreaStates);
  return testsupport::runTests(argc, argv);
}

// The quote form's online bank slips: "imprimir boleto" sends the quote's
// receivables as titles to the online slip service on the central server
// and opens the service's slip page in the user's browser.

#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/server_switch.h"
#include "core/startup_state.h"
#include "finance/online_slips_record.h"
#include "finance/slip_sending.h"
#include "platform/db/connection.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/shell.h"
#include "platform/ui/step_runner.h"
#include "platform/ui/wait_cursor.h"
#include "registers/remote_server.h"
#include "sales/avulsos/avulsos.h"
#include "security/rights.h"

namespace sales {

namespace {

void aviso(const QString& texto) { ui::dialogs().msgBox(texto, ui::vbExclamation | ui::vbOKOnly, common::shared().titulomsg); }

}  // namespace

// Checks the client and the print right, prepares the titles, then sends them and opens the page
// as numbered steps, so that an error can be reported with the step it came from.
void avulsos::CommandXPFree16_Click() {
  if (t[0]->text().trimmed().isEmpty()) {
    common::exibemensagem(QStringLiteral("Selecione um Titulo primeiro!!"));
    return;
  }
  if (!security::direitos().podeimprimir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Imprimir!"));
    return;
  }
  // Held in an optional so that the wait cursor can be dropped before a message box opens.
  std::optional<ui::WaitCursor> espera(std::in_place);
  const finance::PreparoBoletos p = finance::preparaboletos(common::bnc(), t[0]->text());
  if (p.recusa != finance::PreparoBoletos::Nenhuma) {
    espera.reset();
    common::exibemensagem(p.mensagem);
    return;
  }
  registers::FechaBancoRemoto fecha;

  const common::IssuingCompany& e = common::empresa();
  finance::EmpresaBoleto empresa;
  empresa.cnpj = e.cnpjempresa;
  empresa.nome = e.nomeempresa;
  empresa.endereco = e.enderecoempresa + QLatin1Char(' ') + e.numeroempresa + QLatin1Char(' ') + e.cidadeempresa;
  empresa.mora = common::configuracoes().percentualmora;
  empresa.multa = common::configuracoes().percentualmulta;
  // The titles are filtered by company only when more than one is registered; with one, the
  // condition stays empty.
  const db::SqlCondition filtro = e.numeroempresas > 1 ? e.filtrocnpj() : db::SqlCondition{};

  finance::EnvioBoletos envio;
  // Preset because the run goes on after an error: if the sending throws, the later steps still
  // find a CNPJ here.
  envio.cnpj = empresa.cnpj;
  ui::StepRunner passos;
  passos.step(10, [&] {
    // p.remoto may be dereferenced only because a refused preparation has already returned above.
    envio = finance::enviaboletos(common::bnc(), common::bnc1(), *p.remoto, codigo(), p.sacado, empresa, filtro);
  });
  passos.step(20, [&] {
    // The remote connection is closed as soon as the sending ends, so it is not held while a
    // message waits for the user.
    registers::bancoremoto().fecha();
    if (envio.parada == finance::ParadaBoleto::Nenhuma) return;
    espera.reset();
    if (envio.parada == finance::ParadaBoleto::SemConvenio)
      common::exibemensagem(finance::mensagemboleto(envio.parada));
    else
      aviso(finance::mensagemboleto(envio.parada));
    // Jumps past the page and the hiding of the button, so the user can try again.
    passos.jump(1000);
  });
  passos.step(30, [&] {
    const QString endereco = finance::enderecoboletos(p.site, envio.cnpj, envio.nota);
    common::shared().caminhoarquivo = endereco;
    common::shared().textoaux = endereco;
    ui::shell().openDocument(endereco);
  });
  passos.step(40, [&] {
    CommandXPFree16->hide();
  });
  passos.step(1000, [] {});
  // An error shows its number and step, then the run continues: if opening the page in step 30
  // fails, step 40 still hides the button.
  passos.run([](int etapa, const platform::NumberedError& erro) {
    ui::dialogs().msgBox((QStringLiteral("Erro:%1 na linha: %2").arg(erro.number()).arg(etapa) + QStringLiteral(" - ") +
                          platform::errorText(erro)),
                         ui::vbExclamation | ui::vbOKOnly, QStringLiteral("COMMANDXPFREE16CLICK"));
    return ui::StepRunner::next();
  });
}

}  // namespace sales

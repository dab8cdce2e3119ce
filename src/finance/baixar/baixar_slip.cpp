// "Imprimir Boleto" of the history panel: the receivable sent as a title
// of the online slip service and its slip page opened. Its bank, agreement
// number and wallet are checked before any row goes; the rows are replaced
// in one transaction of the central server.

#include <QLineEdit>

#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/server_switch.h"
#include "core/startup_state.h"
#include "finance/bank_record.h"
#include "finance/baixar/baixar.h"
#include "finance/online_slips_record.h"
#include "finance/receivable_record.h"
#include "finance/slip_page.h"
#include "platform/db/error.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "registers/remote_server.h"

namespace finance {

namespace {

void aviso(const QString& texto) { ui::dialogs().msgBox(texto, ui::vbExclamation | ui::vbOKOnly, common::shared().titulomsg); }

}  // namespace

// Works on the account and party that ListView1_DblClick left in contadopainel_ and
// partedopainel_, not on the row selected now. The client, the wallet and the service settings are
// checked before the remote connection is opened, so a stop at any of them leaves the service
// untouched.
void baixar::CommandXPFree10_Click() {
  if (modo_ != ModoBaixa::Receber) return;
  const QString& titulomsg = common::shared().titulomsg;
  if (contadopainel_.trimmed().isEmpty()) {
    common::exibemensagem(QStringLiteral("Selecione um Titulo primeiro!!"), 48, titulomsg);
    return;
  }
  // Held in an optional so that it can be ended early: each path resets it before a message or the
  // page appears, which would otherwise come up under the wait cursor.
  std::optional<ui::WaitCursor> espera(std::in_place);
  const common::IssuingCompany& empresa = common::empresa();
  const db::SqlCondition filtro = empresa.filtrovarias();
  try {
    const std::optional<SacadoBoleto> sacado = sacadoboleto(common::bnc(), partedopainel_);
    if (!sacado) {
      espera.reset();
      common::exibemensagem(QStringLiteral("Cliente Não Cadastrado!!"), 48, titulomsg);
      return;
    }
    // The wallet: none stops before anything goes; one that issues no
    // slips only takes the title's earlier rows off the service.
    bool gera = false;
    // A title that is not found skips the wallet check and leaves gera false, so it takes the same
    // removal path as a wallet that issues no slips.
    if (const std::optional<Titulo> t = letitulo(common::bnc(), contadopainel_, filtro)) {
      const std::optional<Carteira> c = lecarteira(common::bnc1(), t->numerobanco, t->carteira, filtro);
      if (!c) {
        espera.reset();
        aviso(QStringLiteral("Este Titulo não Possui Carteira Cadastrada impossivel continuar!!"));
        return;
      }
      gera = c->gerar;
    }
    // Both are needed: the rows go to the central server, and the page opened at the end is
    // addressed on site. A site of blanks only counts as none.
    const std::optional<db::ServerSettings> central = core::servidorcentral();
    const QString site = common::instalacao().siteboletopadrao.trimmed();
    if (!central || site.isEmpty()) {
      espera.reset();
      common::exibemensagem(QStringLiteral(
          "O serviço de boletos on-line não está configurado nesta instalação: os boletos não podem ser emitidos."));
      return;
    }
    const db::Connection& remoto = registers::bancoremoto().abre(*central, core::startup().catalogoremoto);
    // The page has to be asked for under the CNPJ the rows were sent with. It starts as the
    // issuing company's and changes only when enviatitulo returns another one; an empty envio.cnpj
    // keeps it.
    QString cnpj = empresa.cnpjempresa;
    if (gera) {
      const EnvioTitulo envio = enviatitulo(common::bnc(), common::bnc1(), remoto, contadopainel_, *sacado, empresaboleto(), filtro);
      if (envio.parada != ParadaBoleto::Nenhuma) {
        espera.reset();
        if (envio.parada == ParadaBoleto::SemConvenio)
          common::exibemensagem(mensagemboleto(envio.parada), 48, titulomsg);
        else
          aviso(mensagemboleto(envio.parada));
        return;
      }
      if (!envio.cnpj.isEmpty()) cnpj = envio.cnpj;
    } else {
      apagatitulosremotos(remoto, {{cnpj, contadopainel_}});
    }
    common::shared().codigoselecionado = partedopainel_;
    espera.reset();
    abrepaginaboletos(enderecoboletos(site, cnpj, contadopainel_, 1));
  } catch (const platform::NumberedError& e) {
    // An error with a number of its own shows it; the handler below shows 5 for the rest. The 60
    // is fixed text in both and does not tell which step failed.
    espera.reset();
    ui::dialogs().msgBox(
        (QStringLiteral("Erro:%1 na linha: 60").arg(e.number()) + QStringLiteral(" - ") + platform::errorText(e)), ui::vbOKOnly,
        {});
  } catch (const std::exception& e) {
    espera.reset();
    ui::dialogs().msgBox(QStringLiteral("Erro:5 na linha: 60 - %1").arg(platform::errorText(e)), ui::vbOKOnly, {});
  }
}

}  // namespace finance

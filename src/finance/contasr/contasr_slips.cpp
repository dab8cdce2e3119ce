// "Boleto": the title in hand sent to the online slip service of the
// central server, whose slip page then opens in the page window.

#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "common/installation.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/server_switch.h"
#include "core/startup_state.h"
#include "finance/contasr/contasr.h"
#include "finance/online_slips_record.h"
#include "finance/slip_page.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "registers/remote_server.h"
#include "security/rights.h"

namespace finance {

namespace {

void aviso(const QString& texto) { ui::dialogs().msgBox(texto, ui::vbExclamation | ui::vbOKOnly, common::shared().titulomsg); }

}  // namespace

// The rows go in one transaction of the central server, every bank
// checked first: a stop or a failure writes nothing and opens no page.
// The title's own CNPJ keys its rows and its page; the company in hand
// stays as it was.
void contasR::CommandXPFree1_Click() {
  const QString codigo = t[0]->text();
  if (codigo.trimmed().isEmpty()) {
    common::exibemensagem(QStringLiteral("Selecione um Titulo primeiro!!"));
    return;
  }
  if (!security::direitos().podeimprimir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Imprimir!"));
    return;
  }
  std::optional<ui::WaitCursor> espera(std::in_place);
  std::optional<SacadoBoleto> sacado;
  try {
    sacado = sacadoboleto(common::bnc(), t[5]->text());
  } catch (const db::DbError& e) {
    espera.reset();
    common::exibemensagem(e.description());
    return;
  }
  if (!sacado) {
    espera.reset();
    common::exibemensagem(QStringLiteral("Cliente Não Cadastrado!!"));
    return;
  }
  const std::optional<db::ServerSettings> central = core::servidorcentral();
  const QString site = common::instalacao().siteboletopadrao.trimmed();
  if (!central || site.isEmpty()) {
    espera.reset();
    common::exibemensagem(
        QStringLiteral("O serviço de boletos on-line não está configurado nesta instalação: os boletos não podem ser emitidos."));
    return;
  }
  registers::FechaBancoRemoto fecha;
  const db::Connection* remoto = nullptr;
  try {
    remoto = &registers::bancoremoto().abre(*central, core::startup().catalogoremoto);
  } catch (const std::exception&) {
    espera.reset();
    aviso(QStringLiteral("Erro ao Conectar com a internet o banco de dados não esta disponivel!!!"));
    return;
  }
  EnvioTitulo envio;
  try {
    envio = enviatitulo(common::bnc(), common::bnc1(), *remoto, codigo, *sacado, empresaboleto(), filtro());
  } catch (const db::DbError& e) {
    espera.reset();
    ui::dialogs().msgBox(QStringLiteral("Erro: %1 na linha: 70").arg(e.number()), ui::vbOKOnly, {});
    return;
  }
  registers::bancoremoto().fecha();
  if (envio.parada != ParadaBoleto::Nenhuma) {
    espera.reset();
    if (envio.parada == ParadaBoleto::SemConvenio)
      common::exibemensagem(mensagemboleto(envio.parada));
    else
      aviso(mensagemboleto(envio.parada));
    return;
  }
  common::shared().codigoselecionado = t[5]->text();
  abrepaginaboletos(enderecoboletos(site, envio.cnpj, codigo, 1));
}

}  // namespace finance

// The online slip service from the receivables screen: "Boleto" sends the
// title in hand to the central server and opens its slip page in the page
// window; joining titles and deleting one take the titles that went off
// the service once the local change is stored.

#include <QLineEdit>
#include <QTreeWidgetItem>
#include <QPushButton>
#include <optional>

#include "common/form_behaviour.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/server_switch.h"
#include "core/startup_state.h"
#include "finance/contasr/contasr.h"
#include "finance/online_slips_record.h"
#include "finance/receivable_join_record.h"
#include "finance/slip_page.h"
#include "finance/slip_sending.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/list_view.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "platform/ui/wait_cursor.h"
#include "registers/remote_server.h"
#include "security/rights.h"

namespace finance {

namespace {

void aviso(const QString& texto) { ui::dialogs().msgBox(texto, ui::vbExclamation | ui::vbOKOnly, common::shared().titulomsg); }

// Takes the titles off the service; the local change stands whatever
// happens there.
void tiradoservico(const std::vector<TituloRemoto>& titulos) {
  const std::optional<db::ServerSettings> central = core::servidorcentral();
  if (titulos.empty() || !central) return;
  registers::FechaBancoRemoto fecha;
  ui::resumeNext([&] {
    apagatitulosremotos(registers::bancoremoto().abre(*central, core::startup().catalogoremoto), titulos);
  });
}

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
  PreparoBoletos p;
  try {
    p = preparaboletos(common::bnc(), t[5]->text());
  } catch (const db::DbError& e) {
    espera.reset();
    common::exibemensagem(e.description());
    return;
  }
  if (p.recusa != PreparoBoletos::Nenhuma) {
    espera.reset();
    if (p.recusa == PreparoBoletos::SemConexao)
      aviso(p.mensagem);
    else
      common::exibemensagem(p.mensagem);
    return;
  }
  registers::FechaBancoRemoto fecha;
  EnvioTitulo envio;
  try {
    envio = enviatitulo(common::bnc(), common::bnc1(), *p.remoto, codigo, p.sacado, empresaboleto(), filtro());
  } catch (const db::DbError& e) {
    espera.reset();
    ui::dialogs().msgBox(QStringLiteral("Erro: %1 na linha: 70 - %2").arg(e.number()).arg(platform::errorText(e)), ui::vbOKOnly, {});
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
  abrepaginaboletos(enderecoboletos(p.site, envio.cnpj, codigo, 1));
}

// "Juntar Estas em  um único boleto": the ticked titles into the first.
void contasR::CommandXPFree4_Click() {
  const security::Direitos& d = security::direitos();
  if (!d.podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    return;
  }
  if (!d.podealterar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
    return;
  }
  QStringList codigos;
  for (QTreeWidgetItem* item : ListView1->checkedItems()) codigos << item->text(0);
  if (codigos.size() < 2) {
    common::exibemensagem(codigos.isEmpty() ? QStringLiteral("Nada foi Selecionado! ")
                                            : QStringLiteral("Uma unica conta não pode ser Agrupada! "));
    t[0]->setFocus();
    return;
  }
  const Juncao j = juntatitulos(common::bnc(), codigos, filtro(), common::empresa().cnpjempresa);
  switch (j.fim) {
    case FimJuncao::SemSobrevivente:
      return;
    case FimJuncao::SobrevivintePago:
      common::exibemensagem(mensagemjuncao(j));
      return;
    case FimJuncao::Falhou:
      ui::dialogs().msgBox(QStringLiteral("Erro: %1 na linha: %2 - %3").arg(j.erro).arg(j.passo).arg(j.texto), ui::vbOKOnly, {});
      return;
    case FimJuncao::Pronto:
      break;
  }
  tiradoservico(j.removidos);
  listatitulosdocliente();
  t[0]->setText(codigos.first());
  buscacodigo();
  common::exibemensagem(mensagemjuncao(j));
}

// "&Excluir": the unpaid title in hand, here and on the service.
void contasR::excl_Click() {
  common::Shared& s = common::shared();
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    return;
  }
  if (!t[9]->isEnabled()) {
    ui::dialogs().msgBox(QStringLiteral("Esta Conta Tem Data de Pagamento Impossivel Excluir!!"), ui::vbExclamation, s.titulomsg);
    return;
  }
  if (ui::dialogs().msgBox(QStringLiteral("Confirme?"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, s.titulomsg) !=
      ui::vbYes)
    return;
  const QString codigo = t[0]->text();
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Excluiu : ") + codigo + QStringLiteral(", "), windowTitle(),
                        QStringLiteral("false"));
  // A paid title, or none of that code: nothing went, and the screen stays.
  if (!excluiotitulo(codigo)) return;
  common::limpatela(*this);
}

bool contasR::excluiotitulo(const QString& codigo) {
  std::vector<TituloRemoto> removidos;
  try {
    removidos = excluititulo(common::bnc(), codigo, filtro(), common::empresa().cnpjempresa);
  } catch (const db::DbError& e) {
    common::exibemensagem(e.description());
    return false;
  }
  if (removidos.empty()) {
    ui::dialogs().msgBox(QStringLiteral("Esta Conta Tem Data de Pagamento Impossivel Excluir!!"), ui::vbExclamation,
                         common::shared().titulomsg);
    return false;
  }
  tiradoservico(removidos);
  listatitulosdocliente();
  return true;
}

}  // namespace finance

#include "finance/slip_page.h"

#include <QWidget>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/server_switch.h"
#include "core/startup_state.h"
#include "platform/db/error.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_base.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/wait_cursor.h"
#include "registers/remote_server.h"

namespace finance {

void abrepaginaboletos(const QString& endereco) {
  common::Shared& s = common::shared();
  s.caminhoarquivo = endereco;
  s.textoaux = endereco;
  if (!ui::forms().has(QStringLiteral("brow"))) return;
  if (ui::FormBase* brow = ui::forms().get(QStringLiteral("brow"))) {
    if (auto* extrair = brow->findChild<QWidget*>(QStringLiteral("CommandXPFree1"))) extrair->hide();
    brow->setWindowTitle(QStringLiteral("Imprimir Boletos"));
    if (auto* quadro = brow->findChild<QWidget*>(QStringLiteral("Frame1"))) {
      quadro->show();
      quadro->raise();
    }
  }
  ui::forms().show(QStringLiteral("brow"), ui::ShowMode::Modal);
}

EmpresaBoleto empresaboleto() {
  const common::IssuingCompany& e = common::empresa();
  EmpresaBoleto empresa;
  empresa.cnpj = e.cnpjempresa;
  empresa.nome = e.nomeempresa;
  empresa.endereco = e.enderecoempresa + QLatin1Char(' ') + e.numeroempresa + QLatin1Char(' ') + e.cidadeempresa;
  empresa.mora = common::configuracoes().percentualmora;
  empresa.multa = common::configuracoes().percentualmulta;
  return empresa;
}

std::vector<common::Aviso> registraboletosdanota(const QString& nota, const NotaBoletos& tipo, const db::SqlCondition& filtro) {
  const std::optional<db::ServerSettings> central = core::servidorcentral();
  if (!central) return {};
  const common::IssuingCompany& e = common::empresa();
  const QString titulo = common::shared().titulomsg;
  const auto caixa = [&](const QString& texto) {
    return common::Aviso{texto, ui::vbExclamation | ui::vbOKOnly, titulo, true};
  };
  const auto mensagem = [&](const QString& texto) { return common::Aviso{texto, ui::vbExclamation, titulo}; };
  std::optional<ui::WaitCursor> espera(std::in_place);
  registers::FechaBancoRemoto fecha;
  RegistroBoletos r;
  try {
    r = registraboletos(
        common::bnc(), common::bnc1(), [&]() -> const db::Connection& {
          return registers::bancoremoto().abre(*central, core::startup().catalogoremoto);
        },
        nota, tipo, empresaboleto(), filtro, e.numeroempresas >= 2 ? e.cnpjempresa : QString());
  } catch (const db::DbError& x) {
    return {{QStringLiteral("Erro: %1 na linha: 80 - %2").arg(x.number()).arg(platform::errorText(x)), ui::vbExclamation | ui::vbOKOnly,
             QStringLiteral("errgerab"), true}};
  }
  using Fim = RegistroBoletos::Fim;
  switch (r.fim) {
    case Fim::Registrados:
      return {};
    case Fim::NotaNaoSalva:
      return {mensagem(QStringLiteral("Esta Nota Não Esta Salva!!(boleto)"))};
    case Fim::SemCliente:
      return {caixa(QStringLiteral("Cliente Não Cadastrado!! Impossivel Criar Boletos"))};
    case Fim::SemServico:
      return {mensagem(QStringLiteral("Erro ao Conectar com a internet o banco de dados Não esta disponivel!!!"))};
    case Fim::Parada:
      return {r.parada == ParadaBoleto::SemConvenio ? mensagem(mensagemboleto(r.parada)) : caixa(mensagemboleto(r.parada))};
  }
  return {};
}

}  // namespace finance

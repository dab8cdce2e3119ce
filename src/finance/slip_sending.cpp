#include "finance/slip_sending.h"

#include <exception>

#include "common/installation.h"
#include "core/server_switch.h"
#include "core/startup_state.h"
#include "registers/remote_server.h"

namespace finance {

PreparoBoletos preparaboletos(const db::Connection& bnc, const QString& cliente) {
  PreparoBoletos p;
  const auto recusa = [&p](PreparoBoletos::Recusa r, const QString& texto) {
    p.recusa = r;
    p.mensagem = texto;
    return p;
  };
  const std::optional<SacadoBoleto> sacado = sacadoboleto(bnc, cliente);
  if (!sacado) return recusa(PreparoBoletos::SemCliente, QStringLiteral("Cliente Não Cadastrado!!"));
  p.sacado = *sacado;
  const std::optional<db::ServerSettings> central = core::servidorcentral();
  p.site = common::instalacao().siteboletopadrao.trimmed();
  if (!central || p.site.isEmpty())
    return recusa(
        PreparoBoletos::SemServico,
        QStringLiteral("O serviço de boletos on-line não está configurado nesta instalação: os boletos não podem ser emitidos."));
  // The shared remote connection is pointed at the slip service's catalog
  // for this sending alone.
  try {
    p.remoto = &registers::bancoremoto().abre(*central, core::startup().catalogoremoto);
  } catch (const std::exception&) {
    registers::bancoremoto().fecha();
    return recusa(PreparoBoletos::SemConexao,
                  QStringLiteral("Erro ao Conectar com a internet o banco de dados não esta disponivel!!!"));
  }
  return p;
}

}  // namespace finance

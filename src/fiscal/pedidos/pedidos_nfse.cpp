// The service invoice's batch send and batch consult at the city.

#include "fiscal/fiscal_state.h"
#include "fiscal/nfse/componente.h"
#include "fiscal/pedidos/pedidos.h"

namespace fiscal {

std::unique_ptr<nfse::Servico> pedidos::novocomponentenfse() {
  return componentenfse ? componentenfse() : fiscal::componentenfse(estadofiscal().pastacertificado);
}

void pedidos::enviarloterps() { chamadas << QStringLiteral("enviarloterps"); }

void pedidos::consultaloterps() { chamadas << QStringLiteral("consultaloterps"); }

}  // namespace fiscal

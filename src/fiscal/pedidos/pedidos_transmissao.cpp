#include "fiscal/fiscal_state.h"
#include "fiscal/nfe/componente.h"
#include "fiscal/pedidos/pedidos.h"
#include "platform/fiscal/nfe/transmissao.h"

namespace fiscal {

std::unique_ptr<nfe::Transmissor> pedidos::novocomponentenfe() {
  return componentenfe ? componentenfe() : fiscal::componentenfe(estadofiscal().pastacertificado);
}

bool pedidos::cancelanfeX() {
  chamadas << QStringLiteral("cancelanfeX");
  return false;
}

}  // namespace fiscal

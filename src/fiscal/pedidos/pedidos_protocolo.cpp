#include "fiscal/pedidos/pedidos.h"

namespace fiscal {

bool pedidos::cancelanfeX() {
  chamadas << QStringLiteral("cancelanfeX");
  return false;
}

}  // namespace fiscal

// The cancellation of an issued service invoice at the city.

#include "fiscal/pedidos/pedidos.h"

namespace fiscal {

void pedidos::cancelanfse() {
  chamadas << QStringLiteral("cancelanfse");
  if (cancelamentonfse) cancelamentonfse();
}

}  // namespace fiscal

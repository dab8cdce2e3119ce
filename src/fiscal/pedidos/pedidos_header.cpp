// The note header's checks and save, called by the OK road.

#include "fiscal/pedidos/pedidos.h"

namespace fiscal {

// Records its call until the header save is built; the road takes the
// header as saved.
int pedidos::Gravanotatemp() {
  chamadas << QStringLiteral("Gravanotatemp");
  return 2;
}

}  // namespace fiscal

// The fiscal documents' mail to the note's client.

#include "fiscal/pedidos/pedidos.h"

namespace fiscal {

void pedidos::CommandXPFree12_Click() {}
void pedidos::CommandXPFree3_Click() {}

}  // namespace fiscal

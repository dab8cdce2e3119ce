// The fiscal documents' prints: the DANFE, the NFC-e document, the service
// invoices and the correction letter.

#include "fiscal/pedidos/pedidos.h"

namespace fiscal {

void pedidos::idanfe_Click() {}
void pedidos::CommandXPFree29_Click() {}
void pedidos::preparacce() {}

}  // namespace fiscal

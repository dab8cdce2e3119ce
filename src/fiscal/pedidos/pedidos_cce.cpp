// The correction letters of an NF-e: the panel, the next number, the
// sending and its record.

#include "fiscal/pedidos/pedidos.h"

namespace fiscal {

void pedidos::cce_Click() {}
void pedidos::CommandXPFree33_Click() { cce_Click(); }
void pedidos::CommandXPFree30_Click() {}
void pedidos::CommandXPFree13_Click() {}
void pedidos::DataGrid2_DblClick() {}

}  // namespace fiscal

// The XML export of a period into the dated export folder.

#include "fiscal/pedidos/pedidos.h"

namespace fiscal {

void pedidos::sepnfe_Click() {}
void pedidos::CommandXPFree5_Click() {}
void pedidos::CommandXPFree8_Click() {}
void pedidos::Option3_Click(int) {}
void pedidos::txtin_KeyPress(int&) {}
void pedidos::txtfin_KeyPress(int&) {}
void pedidos::txtin_LostFocus() {}
void pedidos::txtfin_LostFocus() {}

}  // namespace fiscal

/*
 * Supplies empty bodies for a further group of click and double-click handlers of the cadastro
 * form. They share no state and need no order of calls, since running one does nothing at all.
 */
#include "registers/cadastro.h"

namespace registers {

void cadastro::AVUL1_CLICK() {}
void cadastro::orders_Click() {}
void cadastro::osss_Click() {}
void cadastro::DbGrid5_DblClick() {}
void cadastro::DataGrid5_DblClick() {}
void cadastro::editorc_Click() {}
void cadastro::editorc1_Click() {}
void cadastro::CommandXPFree5_Click() {}
void cadastro::CommandXPFree17_Click() {}
void cadastro::verorc_Click() {}
void cadastro::verorc1_Click() {}
void cadastro::DBGrid4_DblClick() {}
void cadastro::vordem_Click() {}
void cadastro::norderret_Click() {}
void cadastro::reltase_Click() {}
void cadastro::DataGrid4_DblClick() {}
void cadastro::Verped_Click() {}
void cadastro::norecla_Click() {}
void cadastro::altrecla_Click() {}

}  // namespace registers

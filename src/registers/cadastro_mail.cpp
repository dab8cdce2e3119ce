/*
 * Gives another group of the cadastro form's click and double-click handlers empty bodies; a call
 * to one has no effect on screen or database.
 */
#include "registers/cadastro.h"

namespace registers {

void cadastro::CommandXPFree3_Click() {}
void cadastro::CommandXPFree4_Click() {}
void cadastro::DBGrid2_DblClick() {}
void cadastro::DBGrid3_DblClick() {}
void cadastro::Picture2_Click() {}
void cadastro::ListView1_DblClick() {}
void cadastro::CommandXPFree13_Click() {}
void cadastro::CommandXPFree14_Click() {}
void cadastro::Nemail_Click() {}
void cadastro::respema_Click() {}
void cadastro::envmailme_Click() {}
void cadastro::CommandXPFree12_Click() {}

}  // namespace registers

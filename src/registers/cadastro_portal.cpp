// The client's account on the inspection portal.
#include "registers/cadastro.h"

namespace registers {

void cadastro::ligaportal() {}
void cadastro::CommandXPFree6_Click() {}
void cadastro::checarinsp() {}

}  // namespace registers

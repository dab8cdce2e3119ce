// "Lançar P1": the order's reports.

#include "secondline/ident1.h"

namespace secondline {

void ident1::imprime() {}
void ident1::i_Click() {}
void ident1::inspfinal_Click() {}
void ident1::nconf_Click() {}
void ident1::reponsa_Click() {}
void ident1::selosx_Click() {}

}  // namespace secondline

#include "secondline/ident.h"

namespace secondline {

void ident::ligagravacao(ui::FormBuilder&) {}

void ident::ok_Click() {}

void ident::sal_Click() {}

void ident::exclu_Click() {}

void ident::table1_DblClick() {}

}  // namespace secondline

// "Lançar P1": the cylinder grid, loading a saved cylinder back and deleting it.

#include "secondline/ident1.h"

namespace secondline {

void ident1::Table1_DblClick() {}
void ident1::exc_click() { Table1_DblClick(); }
void ident1::exclu_Click() { Table1_DblClick(); }

}  // namespace secondline

/*
 * Leaving the order box T[0] loads the NOVA HIDRO rows of that order into dt[1] and shows them in
 * table1.
 */
#include <QLineEdit>

#include "platform/db/data_control.h"
#include "platform/ui/widgets/data_grid.h"
#include "secondline/ident.h"

namespace secondline {

void ident::T_GotFocus(int) {}

void ident::T_KeyDown(int, int&, int) {}

void ident::T_KeyPress(int, int&) {}

void ident::T_Change(int) {}

void ident::T_LostFocus(int Index) {
  // Leaving another box keeps the rows already shown.
  if (Index != 0) return;
  dt[1]->setRecordSource(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ?"), {T[0]->text()});
  dt[1]->refresh();
  table1->setDataSource(dt[1]);
}

void ident::C_KeyPress(int, int&) {}

void ident::C_LostFocus(int) {}

void ident::ch_Click(int) {}

void ident::ch_GotFocus(int) {}

void ident::tm_Timer() {}

}  // namespace secondline

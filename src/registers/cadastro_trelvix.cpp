// The tab "Pedidos Trelvix": pending orders of the hand-held order product
// and the import of their clients.
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "registers/cadastro.h"

namespace registers {

void cadastro::montatrelvix(QWidget*) {}
void cadastro::Command3_Click() {}
void cadastro::Timer1_Timer() {}
void cadastro::DataGrid2_DblClick() {}

}  // namespace registers

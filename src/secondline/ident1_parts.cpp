// "Lançar P1": the parts replacement and the responsible persons.

#include <QLineEdit>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/ui/widgets/data_grid.h"
#include "secondline/cylinder_record.h"
#include "secondline/ident1.h"

namespace secondline {

void ident1::pec1_click() {
  const QString ordem = T[0]->text();
  if (ordem.isEmpty()) return;
  // The grid gets the new set before the count is checked, so an order without cylinders leaves it
  // empty instead of showing the rows of the order before.
  dt1 = cilindrosdaordem(common::bnc4(), ordem);
  table1->setDataSource(dt1);
  if (dt1.count() == 0) {
    common::exibemensagem(QStringLiteral("O.S Não esta Salva"), 0, QString());
    return;
  }
  abretrocapecas(ordem, T[1]->text());
}

void ident1::peca_Click() { pec1_click(); }
void ident1::Command3D1_Click() {}

}  // namespace secondline

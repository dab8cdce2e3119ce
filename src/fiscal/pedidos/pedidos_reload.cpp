// A saved note back on the form: the header row rsnotas stands on, box by
// box, then the stretches of pedidos_reload_tail.cpp.
#include <QLabel>
#include <QPushButton>

#include "common/shared.h"
#include "fiscal/item_row_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"

namespace fiscal {

void pedidos::Remonta() {
  common::Shared& s = common::shared();
  const db::RecordSet& n = db::sharedRecordSet(QStringLiteral("rsnotas"));
  escreve(49, QString());
  CM->setEnabled(true);
  if (n.eof()) {
    itensdanota(*Movimentos, texto(11), s.tiponota);
  } else {
    Label2->setText(QStringLiteral("Nota Fechada"));
    Label2->show();
    estado.notacarregada = true;
    remontafiscal(n);
    remontacaixas(n);
    if (s.tiponota == 4) remontaretencoes(n);
    remontaitens(n);
  }
  verificaisento();
  s.etapa = 0;
}

}  // namespace fiscal

// "Lançar P1": the parts replacement and the responsible persons.

#include <QLineEdit>
#include <QPushButton>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/ui/form_registry.h"
#include "secondline/ident1/ident1.h"
#include "secondline/ident1/ident1_failures.h"
#include "secondline/respon.h"

namespace secondline {

// The parts replaced on the cylinder in hand, for an order that has saved
// cylinders (of either production line).
void ident1::pec1_click() {
  const QString ordem = T[0]->text();
  if (ordem.isEmpty()) return;
  try {
    dt[1]->setRecordSource(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ?"), {ordem});
    dt[1]->refresh();
  } catch (const db::DbError& e) {
    avisafalha(e);
    return;
  }
  if (dt[1]->recordset().count() == 0) {
    common::exibemensagem(QStringLiteral("O.S Não esta Salva"), 0, QString());
    return;
  }
  prazos.etapa = PrazosCilindro::Pecas;
  abretrocapecas(ordem, T[1]->text());
}

void ident1::peca_Click() { pec1_click(); }

// The responsible persons of the order, the valve section closed to it.
void ident1::Command3D1_Click() {
  common::shared().codigoselecionado = T[0]->text();
  auto* r = dynamic_cast<respon*>(ui::forms().get(QStringLiteral("respon")));
  if (!r) return;
  for (int n : {14, 15, 16}) r->T[n]->setEnabled(false);
  r->salva->setEnabled(false);
  ui::forms().show(QStringLiteral("respon"));
  r->T[1]->setFocus();
}

}  // namespace secondline

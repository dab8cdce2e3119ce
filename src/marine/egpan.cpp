#include "marine/egpan.h"

#include <QLabel>

#include "common/keys.h"
#include "marine/checklist_record.h"
#include "marine/estrada.h"
#include "marine/folha_balsa.h"

namespace marine {

egpan::egpan() : ui::FormBase(QStringLiteral("egpan")) {
  setWindowTitle(QStringLiteral("Teste de EG/PAN/CP/Teste Turco"));
  gr = montafolha(*this, Label1);
}

// The tests row of the checklist in hand is added when it has none.
void egpan::Form_Load() {
  const EstradaBalsa& e = estrada();
  abretestes(common::bnc5(), e.ordemlista, e.numeronavio, e.numerobalsa);
  mostraestrada(*Label1);
}

}  // namespace marine

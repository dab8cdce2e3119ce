/*
 * Builds the common panel and fills its label from the shared road.
 */
#include "marine/folha_balsa.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "marine/estrada.h"
#include "platform/ui/form_builder.h"

namespace marine {

QGroupBox* montafolha(ui::FormBase& form, QLabel*& rotulo) {
  ui::FormBuilder b(form);
  auto* gr = b.add<QGroupBox>(QStringLiteral("gr"));
  rotulo = b.add<QLabel>(QStringLiteral("Label1"), gr);
  auto* v = new QVBoxLayout(gr);
  v->addWidget(rotulo);
  auto* tudo = new QVBoxLayout(&form);
  tudo->addWidget(gr);
  form.resize(520, 140);
  return gr;
}

// The text is a snapshot: when the ship, liferaft or checklist in hand changes, the label keeps
// the old numbers until this is called again.
void mostraestrada(QLabel& rotulo) {
  const EstradaBalsa& e = estrada();
  rotulo.setText(QStringLiteral("Navio: %1   Balsa: %2   Ordem: %3").arg(e.numeronavio).arg(e.numerobalsa).arg(e.ordemlista));
}

}  // namespace marine

#include "workshop/valvula.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "security/form_frame.h"
#include "workshop/trocapecas.h"
#include "workshop/valve_batch_record.h"

namespace workshop {

valvula::valvula() : ui::FormBase(QStringLiteral("valvula")) {
  setWindowTitle(QStringLiteral("Identificação de Válvulas"));
  ui::FormBuilder b(*this);
  auto* GR = b.add<QGroupBox>(QStringLiteral("GR"));
  auto* grade = new QGridLayout(GR);
  grade->addWidget(new QLabel(QStringLiteral("Lote nº"), GR), 0, 0);
  QLineEdit* lote = b.add(t, 0, GR);
  lote->setMaxLength(10);
  grade->addWidget(lote, 1, 0);
  FECHADO = b.add<QCheckBox>(QStringLiteral("FECHADO"), GR);
  FECHADO->setText(QStringLiteral("Lote Aberto"));
  grade->addWidget(FECHADO, 1, 1);
  pec1 = b.add<QPushButton>(QStringLiteral("pec1"), GR);
  pec1->setText(QStringLiteral("Subst. &Peças"));
  grade->addWidget(pec1, 1, 2);
  b.onClick(pec1, &valvula::pec1_Click);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GR);
  resize(460, 140);
}

// No audit rows on opening or closing.
void valvula::Form_Load() { common::shared().ajudaexibida = false; }

void valvula::Form_Activate() { security::frameActivate(*this); }

void valvula::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void valvula::pec1_Click() {
  if (FECHADO->isChecked()) {
    common::exibemensagem(QStringLiteral("Este Lote Já Está Fechado!\rImpossível Prosseguir!"));
    return;
  }
  const QString lote = t[0]->text();
  if (lote.isEmpty()) return;
  if (!lotevalvulasalvo(common::bnc5(), lote)) {
    common::exibemensagem(QStringLiteral("Lote Não esta Salvo!"));
    return;
  }
  common::shared().codigoselecionado = lote;
  auto* troca = static_cast<trocapecas*>(ui::forms().get(QStringLiteral("trocapecas")));
  troca->T[1]->setText(lote);
  troca->Imprimir->menuAction()->setVisible(true);
  ui::forms().show(QStringLiteral("trocapecas"));
}

}  // namespace workshop

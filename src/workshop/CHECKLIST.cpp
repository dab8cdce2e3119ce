/*
 * Shows the asset number of one unit, which the opener leaves in the shared texts before the form
 * loads.
 */
#include "workshop/CHECKLIST.h"

#include <QFormLayout>
#include <QLineEdit>

#include "common/shared.h"
#include "platform/ui/form_builder.h"
#include "security/form_frame.h"

namespace workshop {

CHECKLIST::CHECKLIST() : ui::FormBase(QStringLiteral("CHECKLIST")) {
  setWindowTitle(QStringLiteral("ChekList de Componentes"));
  ui::FormBuilder b(*this);
  auto* layout = new QFormLayout(this);
  layout->addRow(QStringLiteral("Patrimônio:"), b.add(t, 0));
  resize(420, 160);
}

void CHECKLIST::Form_Load() {
  const common::Shared& s = common::shared();
  // Both slots are shared by the whole program, so they are copied on loading; later changes to
  // them do not reach this form.
  t[0]->setText(s.textos[41]);
  indice = s.textos[42];
  security::frameLoad(*this);
}

void CHECKLIST::Form_Activate() { security::frameActivate(*this); }

void CHECKLIST::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

}  // namespace workshop

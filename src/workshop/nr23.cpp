#include "workshop/nr23.h"

#include <QFormLayout>
#include <QLineEdit>

#include "common/shared.h"
#include "platform/ui/form_builder.h"
#include "security/form_frame.h"

namespace workshop {

nr23::nr23() : ui::FormBase(QStringLiteral("nr23")) {
  setWindowTitle(QStringLiteral("Termo de Garantia"));
  ui::FormBuilder b(*this);
  auto* layout = new QFormLayout(this);
  layout->addRow(QStringLiteral("Ordem Nº:"), b.add(t, 0));
  resize(420, 160);
}

void nr23::Form_Load() { security::frameLoad(*this); }

void nr23::Form_Activate() {
  security::frameActivate(*this);
  QString& selecionado = common::shared().codigoselecionado;
  if (selecionado.isEmpty()) return;
  t[0]->setText(selecionado);
  selecionado.clear();
}

void nr23::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void nr23::Form_Unload(int&) { security::frameUnload(*this); }

}  // namespace workshop

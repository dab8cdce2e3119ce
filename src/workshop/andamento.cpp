#include "workshop/andamento.h"

#include <QFormLayout>
#include <QLineEdit>

#include "common/shared.h"
#include "platform/ui/form_builder.h"
#include "security/form_frame.h"

namespace workshop {

andamento::andamento() : ui::FormBase(QStringLiteral("andamento")) {
  setWindowTitle(QStringLiteral(" Ordem de Serviço"));
  ui::FormBuilder b(*this);
  auto* layout = new QFormLayout(this);
  layout->addRow(QStringLiteral("Ordem Nº:"), b.add(t, 0));
  resize(420, 160);
}

void andamento::Form_Load() {
  QString& selecionado = common::shared().codigoselecionado;
  t[0]->setText(selecionado);
  selecionado.clear();
  security::frameLoad(*this);
}

void andamento::Form_Activate() { security::frameActivate(*this); }

void andamento::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void andamento::Form_Unload(int&) { security::frameUnload(*this); }

}  // namespace workshop

#include "remote/transfer.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "common/shared.h"
#include "platform/ui/form_builder.h"

namespace remote {

transfer::transfer() : ui::FormBase(QStringLiteral("transfer")) {
  setWindowTitle(QStringLiteral("Sincronização"));
  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  gr1 = b.add<QGroupBox>(QStringLiteral("gr1"));
  gr1->setTitle(QStringLiteral("Enviar"));
  auto* l = new QVBoxLayout(this);
  l->addWidget(gr);
  l->addWidget(gr1);
  resize(420, 200);
}

void transfer::Form_Load() {
  QString& selecionado = common::shared().codigoselecionado;
  if (selecionado.isEmpty()) return;
  ordem = selecionado;
  setWindowTitle(QStringLiteral("Transferir O.S ") + ordem);
}

}  // namespace remote

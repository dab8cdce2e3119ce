/*
 * Builds a form with a read-only order box above a grid of rafts and fills it from state that
 * other code has set: the ship from estrada().numeronavio, the order from shared().textoaux. The
 * constructor gives conn its connection key, Form_Load its query, and Form_Activate runs that
 * query again at each activation.
 */
#include "marine/listaequip.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/host_services.h"
#include "common/keys.h"
#include "common/shared.h"
#include "marine/estrada.h"
#include "platform/ui/form_builder.h"
#include "security/form_frame.h"

namespace marine {

listaequip::listaequip() : ui::FormBase(QStringLiteral("listaequip")) {
  setWindowTitle(QStringLiteral("Digite o Numero"));
  resize(900, 560);
  conn = new db::DataControl(this);
  conn->setConnectionKey(common::chave::BNC5);

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), gr);
  Text1->setReadOnly(true);
  auto* rotulo = b.add<QLabel>(QStringLiteral("Label2"), gr);
  rotulo->setText(QStringLiteral("Balsas Deste Navio"));
  Table2 = b.add<ui::DataGrid>(QStringLiteral("Table2"), gr);
  Table2->setDataSource(conn);
  auto* v = new QVBoxLayout(gr);
  v->addWidget(Text1);
  v->addWidget(rotulo);
  v->addWidget(Table2, 1);
  (new QVBoxLayout(this))->addWidget(gr);
}

void listaequip::Form_Load() {
  conn->setRecordSource(QStringLiteral("SELECT * FROM [BALSAS DE CLIENTES] WHERE [numero navio] = ?"), {estrada().numeronavio});
  conn->refresh();
  // The checklist and invoice in hand are dropped here, as estrada() is shared state and may still
  // hold the numbers of an earlier visit.
  estrada().ordemlista = 0;
  estrada().numeroinvoice = 0;
  const QString ordem = common::shared().textoaux;
  Text1->setText(ordem);
  gr->setTitle(QStringLiteral("Referente á Ordem de Retirada/Entrega: ") + ordem);
}

// The checklist loads no rights of its own: its commands test those the
// ship register loaded.
void listaequip::Form_Activate() {
  common::barraprincipal(false);
  setWindowTitle(QStringLiteral("Lançar Invoice"));
  conn->refresh();
}

void listaequip::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

}  // namespace marine

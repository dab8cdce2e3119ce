/*
 * Shows the number, client code and client name of one counter sale. Activation writes the shared
 * number into t(0) and calls t_LostFocus itself, the same lookup that leaving the box starts. The
 * other form events pass straight to the security frame.
 */
#include "sales/balcao.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

#include "common/keys.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_builder.h"
#include "security/form_frame.h"

namespace sales {

balcao::balcao() : ui::FormBase(QStringLiteral("balcao")) {
  setWindowTitle(QStringLiteral("Pedidos de Balcão"));
  ui::FormBuilder b(*this);
  SSTab1 = b.add<QTabWidget>(QStringLiteral("SSTab1"));
  auto* venda = new QWidget(SSTab1);
  auto* campos = new QFormLayout(venda);
  campos->addRow(QStringLiteral("Pedido"), b.add(t, 0, venda));
  campos->addRow(QStringLiteral("Cliente"), b.add(t, 12, venda));
  campos->addRow(QStringLiteral("Nome"), b.add(t, 1, venda));
  // This empty page holds index 0, which puts the sale's boxes at index 1, where Form_Activate
  // goes.
  SSTab1->addTab(new QWidget(SSTab1), QStringLiteral("Pedidos"));
  SSTab1->addTab(venda, QStringLiteral("Pedido"));
  b.onLostFocus(t, &balcao::t_LostFocus);
  (new QFormLayout(this))->addRow(SSTab1);
  resize(460, 200);
}

void balcao::Form_Load() { security::frameLoad(*this); }

void balcao::Form_Activate() {
  security::frameActivate(*this);
  SSTab1->setCurrentIndex(1);
  const QString numero = common::shared().codigoselecionado;
  // Text that is not a number converts to 0, so it is passed over just like an empty, zero or
  // negative one.
  if (numero.isEmpty() || numero.toLongLong() <= 0) return;
  t[0]->setText(numero);
  t_LostFocus(0);
}

void balcao::t_LostFocus(int Index) {
  if (Index != 0) return;
  try {
    const db::RecordSet rs =
        common::bnc().query(QStringLiteral("SELECT [CODIGO DO CLIENTE], CLIENTE FROM BALCAO WHERE [CODIGO LANCAMENTO] = ?"),
                            {t[0]->text().toLongLong()});
    // An unknown number leaves the client and name boxes as they were, and so does a failing
    // query.
    if (rs.count() == 0) return;
    t[12]->setText(rs.valueAt(0, 0).toString());
    t[1]->setText(rs.valueAt(0, 1).toString());
  } catch (const std::exception&) {
  }
}

void balcao::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void balcao::Form_Unload(int&) { security::frameUnload(*this); }

}  // namespace sales

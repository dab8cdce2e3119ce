/*
 * Shows a small window with the number of the invoice in hand. Loading takes the ship, liferaft
 * and service date from estrada() and the period from common::shared(), and leaves the finding or
 * making of the invoice to abreinvoice.
 */
#include "marine/invoices.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "common/keys.h"
#include "common/shared.h"
#include "marine/estrada.h"
#include "marine/invoice_record.h"
#include "marine/relnavioper_record.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"

namespace marine {

invoices::invoices() : ui::FormBase(QStringLiteral("invoices")) {
  setWindowTitle(QStringLiteral("Editar Invoices"));
  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  gr->setTitle(QStringLiteral("Serviços e Produtos Utilizados"));
  Label4 = b.add<QLabel>(QStringLiteral("Label4"), gr);
  auto* v = new QVBoxLayout(gr);
  v->addWidget(Label4);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(gr);
  resize(520, 160);
}

// The invoice in hand is numeroinvoice per liferaft, else invoicecoletivo;
// a new header takes the service date (today when there is none).
void invoices::Form_Load() {
  EstradaBalsa& e = estrada();
  if (!e.dataatendimento.isValid()) e.dataatendimento = ui::clock().today();
  // A reference into the shared road: the id abreinvoice returns is stored there, so the next
  // opening starts from the same invoice and makes no second one.
  int& numero = e.invoiceporid ? e.numeroinvoice : e.invoicecoletivo;
  const common::Shared& s = common::shared();
  numero = abreinvoice(common::bnc5(), numero, e.numeronavio, e.numerobalsa, e.invoiceporid, e.dataatendimento,
                       periodo(s.datainicial, s.datafinal));
  Label4->setText(QStringLiteral("Invoice %1").arg(numero));
}

}  // namespace marine

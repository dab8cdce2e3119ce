// The quote form's receipts: "Recibo" of the final-approval panel opens the
// receipt panel with the texts stored for the quote, and the cash panel's
// "Recibo / Pedido de Venda" prints the receipt as it stands.

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/keys.h"
#include "common/report_request.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "sales/avulsos/avulsos.h"
#include "sales/cash_posting_record.h"

namespace sales {

void avulsos::Command11_Click() {
  common::relatorio().nomeexportacao = codigo();
  if (const std::optional<TextosRecibo> r = lerecibo(common::bnc6(), codigo())) {
    referentea->setText(r->referente);
    obsa->setText(r->obs);
  }
  vbActiveContainer4->move(ui::twips(4440), ui::twips(5280));
  vbActiveContainer4->raise();
  vbActiveContainer4->show();
}

// The receipt row takes the receipt panel's date, so it is checked as the
// panel's "Imprimir" checks it; the cash panel stays open.
void avulsos::CommandXPFree13_Click() {
  opx[4]->setChecked(true);
  common::relatorio().nomeexportacao = codigo();
  Command12_Click();
}

void avulsos::CommandXPFree14_Click() { vbActiveContainer1->hide(); }

}  // namespace sales

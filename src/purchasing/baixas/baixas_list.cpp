// The list of journal rows under the entry: today's at the opening, the
// last six days' with "Mostrar Lançamentos do Dia", and the print of
// today's entries.

#include <QAction>

#include "common/msgxp.h"
#include "common/report_request.h"
#include "core/print_entry.h"
#include "platform/ui/clock.h"
#include "platform/ui/resume_next.h"
#include "purchasing/baixas/baixas.h"
#include "purchasing/write_off_record.h"

namespace purchasing {

void baixas::lancamentosdehoje() {
  ui::resumeNext([&] { listabaixas(*dat, ui::clock().today()); });
}

void baixas::mostralancamentos() {
  ui::resumeNext([&] { listabaixas(*dat, ui::clock().today().addDays(-5)); });
}

void baixas::mostra_Click() {
  // The item checks itself as it is triggered.
  if (mostra->isChecked()) mostralancamentos();
}

void baixas::imprimir_Click() {
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Baixas no Estoque");
  r.nomerelatorio = QStringLiteral("BAIXAS");
  const QDate hoje = ui::clock().today();
  r.formulaselecao =
      QStringLiteral("{baixas.DATA LANCAMENTO} = date(%1,%2,%3)").arg(hoje.year()).arg(hoje.month()).arg(hoje.day());
  common::exibemensagem(r.formulaselecao, 48, QString());
  core::imprimerelatorio();
}

}  // namespace purchasing

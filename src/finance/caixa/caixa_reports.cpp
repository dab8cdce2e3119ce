// The cash book's reports: the movements of a period on the register of
// the entry area.

#include <QComboBox>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "finance/caixa/caixa.h"
#include "finance/cash_registers_record.h"
#include "platform/report/formula_literal.h"

namespace finance {

void caixa::selcaixas_Click() {
  if (!common::pegaperiodo()) return;
  const std::optional<qint64> codigo = codigocaixa(Combo1->currentText());
  if (!codigo) {
    common::exibemensagem(QStringLiteral("Selecione um Caixa por Favor!"));
    return;
  }
  const common::Shared& s = common::shared();
  const auto de = common::readDayMonthYear(s.datainicial), ate = common::readDayMonthYear(s.datafinal);
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  // Movements carry their time of day: the period runs to the end of its
  // last day.
  r.formulaselecao = QStringLiteral("{CAIXA.DATA MOVIMENTO} >= ") + report::dateLiteral(de->date()) +
                     QStringLiteral(" and {CAIXA.DATA MOVIMENTO} < ") + report::dateLiteral(ate->date().addDays(1)) +
                     QStringLiteral(" AND {CAIXA.CAIXA} = %1").arg(*codigo);
  r.formula1 = QStringLiteral("PERI=") + report::textLiteral(QStringLiteral("Caixa do Período de ..: ") + s.datainicial +
                                                             QStringLiteral(" até ..: ") + s.datafinal);
  r.titulorelatorio = QStringLiteral("Relatório de Movimentos do Caixa");
  r.nomerelatorio = QStringLiteral("caixa2");
  core::imprimerelatorio();
}

}  // namespace finance

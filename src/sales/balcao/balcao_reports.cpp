// The counter sale's printed documents and the work order opened on the
// sale in the identification form.

#include <QLineEdit>
#include <QTabWidget>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "sales/balcao/balcao.h"
#include "sales/balcao/balcao_formulas.h"
#include "sales/counter_sale_record.h"

namespace sales {

// Sale 12 gives "{BALCAO.CODIGO LANCAMENTO} = 12".
QString selecaovenda(qint64 venda) { return QStringLiteral("{BALCAO.CODIGO LANCAMENTO} = %1").arg(venda); }

QString dataformula(QDate d) { return QStringLiteral("Date (") + report::dateArguments(d) + u')'; }

// Both ends belong to the period, so the same date twice selects that one day.
QString selecaoperiodo(QDate de, QDate ate) {
  return QStringLiteral("{BALCAO.DATA DA VENDA} >= ") + dataformula(de) + QStringLiteral(" and {BALCAO.DATA DA VENDA} <= ") +
         dataformula(ate);
}

QString selecaodia(QDate dia) { return QStringLiteral("{BALCAO.DATA DA VENDA} = ") + dataformula(dia); }

// The text goes through textLiteral so that it enters the formula as a quoted value and not as
// part of its syntax.
QString periodo(const QString& texto) { return QStringLiteral("peri=") + report::textLiteral(texto); }

namespace {

// Sets only title and name in the shared request. Callers clear the request first and put in any
// selection or formula before this call, because it prints at once.
void imprime(const QString& nome, const QString& titulo) {
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = titulo;
  r.nomerelatorio = nome;
  core::imprimerelatorio();
}

}  // namespace

void balcao::pf_Click() {
  common::limparelatorio();
  imprime(QStringLiteral("pedvenda"), QStringLiteral("Pedido de Venda"));
}

void balcao::pv_Click() {
  common::limparelatorio();
  imprime(QStringLiteral("reqpeca"), QStringLiteral("Verso Pedido de Venda"));
}

// The sale number comes straight from t[0] and nothing is saved first, so the report shows the
// sale as it is stored.
void balcao::ficha_Click() {
  common::limparelatorio();
  common::relatorio().formulaselecao = selecaovenda(numerovenda(t[0]->text()));
  imprime(QStringLiteral("BALCAO1"), QStringLiteral("Venda de Balcao"));
}

// The page is brought forward first because cmd_Click(3) puts the focus on the conditions box.
void balcao::ma_Click() {
  SSTab1->setCurrentIndex(1);
  cmd_Click(3);
}

void balcao::fisc_Click() {}

// pegaperiodo leaves the two dates as text in the shared state. A refused period or a date that
// cannot be read ends here without printing.
void balcao::relatgeral_Click() {
  common::limparelatorio();
  if (!common::pegaperiodo()) return;
  const common::Shared& s = common::shared();
  const auto de = common::readDayMonthYear(s.datainicial), ate = common::readDayMonthYear(s.datafinal);
  if (!de || !ate) return;
  common::ReportRequest& r = common::relatorio();
  r.formulaselecao = selecaoperiodo(de->date(), ate->date());
  // The heading shows the dates as they were entered, while the selection uses the parsed ones.
  r.formula1 = periodo(QStringLiteral(" Periodo de: ") + s.datainicial + QStringLiteral(" Até: ") + s.datafinal);
  imprime(QStringLiteral("balcaore"), QStringLiteral("Relatório Geral"));
}

void balcao::Movidia_Click() {
  common::limparelatorio();
  // The day is read once, so selection and heading agree even if midnight passes in between.
  const QDate hoje = ui::clock().today();
  common::ReportRequest& r = common::relatorio();
  r.formulaselecao = selecaodia(hoje);
  r.formula1 = periodo(QStringLiteral("Movimentos do Dia : ") + hoje.toString(QStringLiteral("dd/MM/yyyy")));
  imprime(QStringLiteral("balcaore"), QStringLiteral("Relatório Geral"));
}

void balcao::Command1_Click() {
  const qint64 venda = numerovenda(t[0]->text());
  bool salva = false;
  // A number of 0 skips the read, and a read that fails leaves salva false. Both are answered like
  // a sale that is not stored.
  ui::resumeNext([&] { salva = venda > 0 && levenda(common::bnc(), venda).has_value(); });
  if (!salva) {
    common::exibemensagem(QStringLiteral("Esta Venda Ainda Não Está Salva. Salve Primeiro e Retorne aqui!"));
    return;
  }
  ui::FormBase* identifica = ui::forms().get(QStringLiteral("identifica"));
  if (!identifica) return;
  // The order number is put in before the form is shown. If the form has no such box, it opens
  // without one.
  if (auto* ordem = identifica->control<QLineEdit>(QStringLiteral("t(0)")))
    ordem->setText(ordemdavenda(venda, ui::clock().today()));
  ui::forms().show(QStringLiteral("identifica"));
}

}  // namespace sales

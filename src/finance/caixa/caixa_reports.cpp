// The cash book's reports: the movements of a period from the report
// panel, all of them or a cost centre's; those of the entry area's
// register; and the management report of the period's cash expenses by
// cost centre beside the month's budget.

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/executaprocedure.h"
#include "common/form_behaviour.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "finance/caixa/caixa.h"
#include "finance/cash_registers_record.h"
#include "finance/cost_centre_record.h"
#include "platform/db/connection.h"
#include "platform/db/staging_lock.h"
#include "platform/numbered_error.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/text_width.h"

namespace finance {
namespace {

// Prints the cash book's reports by filling one shared report request and passing it to the print
// entry. Two menu actions open the same panel in different modes, and its "ok" checks the input,
// runs the preparing procedures and builds the selection; the other two reports take their period
// from the common period prompt instead. The request is cleared before it is filled, so nothing of
// an earlier print carries over. Where procedures prepare the data, the staging lock is taken
// before the first of them and kept until the method ends.
const QString kTitulo = QStringLiteral("Relatório de Movimentos do Caixa");

// Movements carry their time of day: a period runs from its first day's
// midnight to the midnight after its last day.
QString periodo(const QDate& de, const QDate& ate) {
  // For 01/03 to 31/03 the bounds are >= 1 March and < 1 April, so a movement of 31 March at 18:00
  // is included. The same day given twice covers that whole day.
  return QStringLiteral("{CAIXA.DATA MOVIMENTO} >= ") + report::dateLiteral(de) +
         QStringLiteral(" and {CAIXA.DATA MOVIMENTO} < ") + report::dateLiteral(ate.addDays(1));
}

// A failed read shows its own message and answers false, so callers treat it like a centre that
// does not exist.
bool centrocadastrado(const QString& codigo) {
  try {
    return lecentrodecusto(common::bnc(), codigo).has_value();
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
    return false;
  }
}

}  // namespace

// Creates the panel hidden, with one set of boxes serving both modes; mostrapainel decides whether
// the cost centre row is seen.
void caixa::montapainel(ui::FormBuilder& b) {
  vbcx = b.add<ui::FloatingPanel>(QStringLiteral("vbcx"));
  vbcx->setCaption(QStringLiteral("Selecione o Período"));
  vbcx->hide();
  auto* g = new QGridLayout(vbcx);
  Label3 = b.add<QLabel>(QStringLiteral("Label3"), vbcx);
  Label3->setText(QStringLiteral("Entre o Centro de Custo"));
  g->addWidget(Label3, 0, 0);
  const auto caixa = [&](QLineEdit*& e, const char* nome, int largura, int linha) {
    e = b.add<QLineEdit>(QString::fromLatin1(nome), vbcx);
    e->setMinimumWidth(ui::boxWidthForChars(*e, largura));
    g->addWidget(e, linha, 1);
  };
  caixa(Text1, "Text1", 12, 0);
  g->addWidget(new QLabel(QStringLiteral("Data Inicial:"), vbcx), 1, 0);
  caixa(Text2, "Text2", 10, 1);
  g->addWidget(new QLabel(QStringLiteral("Data Final:"), vbcx), 2, 0);
  caixa(Text3, "Text3", 10, 2);
  g->addWidget(new QLabel(QStringLiteral("Caixa:"), vbcx), 3, 0);
  Combo2 = b.add<QComboBox>(QStringLiteral("Combo2"), vbcx);
  // The width is measured on Text2, which therefore has to be created before the combo.
  Combo2->setMinimumWidth(ui::boxWidthForChars(*Text2, 24));
  g->addWidget(Combo2, 3, 1);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), vbcx);
  CommandXPFree1->setText(QStringLiteral("ok"));
  g->addWidget(CommandXPFree1, 4, 1, Qt::AlignRight);

  for (QLineEdit* e : {Text1, Text2, Text3}) {
    // The box pointer is captured by value because the handler runs long after the loop variable
    // is gone.
    b.onGotFocus(e, [e] { ui::selectOnFocus(e, ui::FocusSelection::WholeText); });
    b.onKeyPress(e, [this](int& KeyAscii) {
      if (KeyAscii == ui::vbKeyReturn) {
        common::enviatecla(ui::vbKeyTab, true);
        KeyAscii = 0;
      } else if (KeyAscii == ui::vbKeyEscape) {
        // Escape closes the panel without printing; what was typed stays in the boxes.
        vbcx->hide();
        KeyAscii = 0;
      }
    });
  }
  b.onLostFocus(Text1, [this] {
    // An empty box may be left freely; an unknown centre is reported and cleared.
    if (Text1->text().isEmpty() || centrocadastrado(Text1->text())) return;
    common::exibemensagem(QStringLiteral("Centro de Custo Não Cadastrado!"));
    Text1->clear();
  });
  for (QLineEdit* e : {Text2, Text3})
    b.onLostFocus(e, [e] {
      QString texto = e->text();
      e->setText(common::formatadata(texto));
    });
  b.onClick(CommandXPFree1, &caixa::CommandXPFree1_Click);
}

// Records the mode as "1" (by cost centre) or "2" in the shared state, where the panel's "ok"
// reads it back, so the panel must be opened through here. The focus goes to the first box visible
// in that mode.
void caixa::mostrapainel(bool centro) {
  common::shared().opcaoform = QString::fromLatin1(centro ? "1" : "2");
  Text1->setVisible(centro);
  Label3->setVisible(centro);
  vbcx->show();
  vbcx->raise();
  (centro ? Text1 : Text2)->setFocus();
}

void caixa::porcentro_Click() { mostrapainel(true); }

void caixa::impri_Click() { mostrapainel(false); }

// The panel's "ok": the period's movements, of every register or the one
// chosen, and in the cost-centre mode of that centre and of the company in
// hand where there are several.
void caixa::CommandXPFree1_Click() {
  // Both dates are read before either is judged, so the focus can go to the first wrong one: Text2
  // when the initial date fails, even if both do, and Text3 when just the final one does.
  const auto de = common::readDayMonthYear(Text2->text()), ate = common::readDayMonthYear(Text3->text());
  if (!de || !ate) {
    common::exibemensagem(QStringLiteral("Data Inválida!"));
    (de ? Text3 : Text2)->setFocus();
    return;
  }
  // The mode decides whether the centre counts: outside the cost centre mode, text left in the
  // hidden Text1 is ignored.
  const bool centro = common::shared().opcaoform == QLatin1String("1");
  const QString codigo = Text1->text().trimmed();
  common::limparelatorio();
  // Checked again here because leaving the box empty passes the lost-focus check.
  if (centro && !centrocadastrado(codigo)) {
    common::exibemensagem(QStringLiteral("Centro de Custo Não Cadastrado!"));
    Text1->clear();
    return;
  }
  const common::IssuingCompany& empresa = common::empresa();
  const bool empresas = empresa.numeroempresas >= 2;
  // Declared at method level so that the lock spans both the procedure and the call to the print
  // entry; in a narrower scope, another station could change the staged rows between the two.
  std::optional<db::StagingLock> trava;
  db::holdStaging(trava);
  if (centro && empresas)
    common::executaprocedure(common::chave::BNC, QStringLiteral("transpcaixas1"), {empresa.cnpjempresa});
  else
    common::executaprocedure(common::chave::BNC, QStringLiteral("transpcaixas"));

  // The conditions are appended one by one. With centre 12 and register 3 chosen, the selection is
  // the period, then the centre equal to the text 12, then the register equal to the number 3. A
  // combo text that gives no register code adds no condition, so every register is included.
  QString selecao = periodo(de->date(), ate->date());
  if (centro && !codigo.isEmpty())
    selecao += QStringLiteral(" and {CAIXA.codigo do destino} = ") + report::textLiteral(codigo);
  // The print entry holds the movements to the company in hand, a movement
  // without one the first company's.
  if (const std::optional<qint64> registro = codigocaixa(Combo2->currentText()))
    selecao += QStringLiteral(" and {CAIXA.caixa} = %1").arg(*registro);

  common::ReportRequest& r = common::relatorio();
  r.formulaselecao = selecao;
  r.titulorelatorio = kTitulo;
  r.nomerelatorio = QString::fromLatin1(centro ? "caixa1" : "caixa");
  // The heading repeats the dates as they stand in the boxes and the register's name; it is passed
  // as a quoted literal because it becomes part of a report formula.
  r.formula1 = QStringLiteral("PERI = ") +
               report::textLiteral(QStringLiteral("Caixa do Período de ..: ") + Text2->text() + QStringLiteral(" até ..: ") +
                                   Text3->text() + QString::fromLatin1(centro ? " do caixa:  " : " do caixa: ") +
                                   Combo2->currentText() + QString::fromLatin1(centro ? " " : ""));
  core::imprimerelatorio();
  vbcx->hide();
}

// Takes the register from the entry area's Combo1, not from the panel, and the period from the
// prompt, which leaves its two dates in the shared state. Without a register nothing is printed,
// unlike the panel's report, which then covers all of them.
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
  // The arg call applies to the last literal alone, so the period text before it is never searched
  // for a place marker.
  r.formulaselecao = periodo(de->date(), ate->date()) + QStringLiteral(" AND {CAIXA.CAIXA} = %1").arg(*codigo);
  r.formula1 = QStringLiteral("PERI=") + report::textLiteral(QStringLiteral("Caixa do Período de ..: ") + s.datainicial +
                                                             QStringLiteral(" até ..: ") + s.datafinal);
  r.titulorelatorio = kTitulo;
  r.nomerelatorio = QStringLiteral("caixa2");
  core::imprimerelatorio();
}

// "Relatorio Gerencial": the period's cash outflows per cost centre with
// the levels and the budget of the period's first month. A failing step is
// told by the procedure runner and the others still run.
void caixa::goger_Click() {
  // Leaving the prompt without a period ends the method before the lock is taken or any procedure
  // runs.
  if (!common::pegaperiodo()) return;
  const common::Shared& s = common::shared();
  const auto de = common::readDayMonthYear(s.datainicial), ate = common::readDayMonthYear(s.datafinal);
  if (!de || !ate) return;
  using namespace common::chave;
  // Held until the method returns, so that the eight procedures and the print work on the same
  // staged data without another holder of the lock coming between them.
  std::optional<db::StagingLock> trava;
  db::holdStaging(trava);
  common::executaprocedure(BNC3, QStringLiteral("EXCLUI_GASTOS"));
  common::executaprocedure(BNC, QStringLiteral("LIMPAR_CAIXA"));
  // The period enters the report here, as the text the prompt left. A period of 15/03/2024 to
  // 10/04/2024 passes both dates to this procedure, while the budget procedure below gets just
  // "03" and "2024".
  common::executaprocedure(BNC1, QStringLiteral("EXPORTA_CAIXA_PARA_MESTRE1"), {s.datainicial, s.datafinal});
  common::executaprocedure(BNC, QStringLiteral("GASTOS_DE_CAIXA_POR_CUSTO"));
  common::executaprocedure(BNC3, QStringLiteral("LIMPA_ORCAMENTO"));
  common::executaprocedure(BNC3, QStringLiteral("LIMPA_NIVEL"));
  common::executaprocedure(BNC, QStringLiteral("ENVIA_NIVEL"));
  // The budget is the one of the month the period starts in.
  common::executaprocedure(BNC, QStringLiteral("ENVIA_ORCAMENTO"),
                           {de->date().toString(QStringLiteral("MM")), de->date().toString(QStringLiteral("yyyy"))});
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.formula1 = QStringLiteral("periodo = ") +
               report::textLiteral(QStringLiteral("Relatório de Caixa por Centro de custo Período Inicial ") + s.datainicial +
                                   QStringLiteral(" Período Final ") + s.datafinal);
  r.nomerelatorio = QStringLiteral("go0001");
  // No selection is set: the period has already been applied through the procedure's parameters,
  // so the report needs no filter of its own.
  r.formulaselecao.clear();
  r.formulaselecao2.clear();
  r.titulorelatorio = kTitulo;
  core::imprimerelatorio();
}

}  // namespace finance

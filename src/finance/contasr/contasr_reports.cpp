// "Recibo" and the report panel: the receipt of the stored title, and the
// receivables of a period (all, unpaid or paid) or the cash flow. Each
// stages its rows in the report catalogue's work table and holds the
// staging lock from its first step until the print has closed; a step
// that fails is told and nothing is printed.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "common/dates.h"
#include "common/executaprocedure.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/report_staging.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "finance/contasr/contasr.h"
#include "finance/receivable_record.h"
#include "finance/receivables_report_record.h"
#include "platform/db/error.h"
#include "platform/db/staging_lock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"

namespace finance {
namespace {

void imprime(const QString& modelo, const QString& titulo, const QString& formula1 = {}) {
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = modelo;
  r.titulorelatorio = titulo;
  r.formula1 = formula1;
  core::imprimerelatorio();
}

// Takes the staging lock; a lock another station holds is told.
bool travastaging(std::optional<db::StagingLock>& trava) {
  try {
    db::holdStaging(trava);
    return true;
  } catch (const db::DbError& e) {
    common::exibemensagem(e.description(), 48, common::shared().titulomsg);
    return false;
  }
}

bool procedimento(const QString& chave, const char* nome, const common::ProcedureValues& valores = {}) {
  return common::executaprocedure(chave, QString::fromLatin1(nome), valores);
}

}  // namespace

void contasR::ligarelatorios(ui::FormBuilder& b) {
  // The empty first entry, which clearing the screen chooses, filters nothing.
  Combo2->addItem(QString());
  Combo2->addItems(finalidades());
  connect(dese, &QAction::triggered, this, [this] { dese_Click(); });
  b.onClick(Recibo, &contasR::Recibo_Click);
  b.onClick(Command3D1, &contasR::Command3D1_Click);
  b.onClick(Command3D2, &contasR::Command3D2_Click);
  b.onClick(ch, &contasR::ch_Click);
}

void contasR::dese_Click() {
  pn->show();
  pn->raise();
}

void contasR::Command3D2_Click() {
  pn->hide();
  t[0]->setFocus();
}

// Either date basis clears the other, whatever the clicked one became.
void contasR::ch_Click(int Index) { ch[Index == 0 ? 1 : 0]->setChecked(false); }

// The receipt of the title as stored: changes not yet saved are not on it.
void contasR::Recibo_Click() {
  std::optional<db::StagingLock> trava;
  if (!travastaging(trava) || !procedimento(common::chave::BNC3, "LIMPA_CONTAS")) return;
  try {
    copiarecibo(common::bnc(), t[0]->text(), filtro());
  } catch (const db::DbError& e) {
    common::exibemensagem(e.description(), 48, common::shared().titulomsg);
    return;
  }
  imprime(QStringLiteral("ct0007"), QStringLiteral("Relatório Recibo "));
}

// "ok": the chosen report of the period.
void contasR::Command3D1_Click() {
  common::Shared& s = common::shared();
  common::limparelatorio();
  if (!common::readDayMonthYear(Text1->text())) {
    common::exibemensagem(QStringLiteral("Entre a Data Inicial.."), 48, s.titulomsg);
    Text1->setFocus();
    return;
  }
  if (!common::readDayMonthYear(Text2->text())) {
    common::exibemensagem(QStringLiteral("Entre a Data Final.."), 48, s.titulomsg);
    Text2->setFocus();
    return;
  }
  s.datainicial = Text1->text();
  s.datafinal = Text2->text();
  std::optional<db::StagingLock> trava;
  if (!travastaging(trava)) return;
  if (opt[3]->isChecked()) {
    // A preparation that fails or is cancelled prints nothing.
    const std::optional<qint16> caixa = common::pedecaixa();
    if (caixa && common::preparafluxocaixa(common::bnc(), s.datainicial, s.datafinal, *caixa))
      imprime(QStringLiteral("ct0002"), QStringLiteral("Relatório de Fluxo de Caixa"));
    return;
  }
  const RelatorioReceber relatorio =
      opt[1]->isChecked() ? RelatorioReceber::NaoPagas : opt[2]->isChecked() ? RelatorioReceber::Pagas : RelatorioReceber::Todas;
  const common::IssuingCompany& e = common::empresa();
  const bool varias = e.numeroempresas > 1;
  const PeriodoReceber p = periodoreceber(relatorio, ch[0]->isChecked(), varias, s.datainicial, s.datafinal);
  common::ProcedureValues valores{QVariant(s.datainicial), QVariant(s.datafinal)};
  if (varias) valores.push_back(QVariant(e.cnpjempresa));
  if (!procedimento(QStringLiteral("BNC"), "ATUALIZA_A_RECEBER") || !procedimento(common::chave::BNC3, "LIMPA_CONTAS") ||
      !procedimento(common::chave::BNC3, "LIMPA_TOTAIS_DE_CONTAS") ||
      !common::executaprocedure(QStringLiteral("BNC"), p.procedimento, valores))
    return;
  try {
    filtracontasreceber(common::bnc3(), Combo2->currentText(), Text3->text());
  } catch (const db::DbError& erro) {
    common::exibemensagem(erro.description(), 48, s.titulomsg);
    return;
  }
  if (!procedimento(common::chave::BNC3, "TOTAIS_CONTAS") || !procedimento(common::chave::BNC3, "TRANSPORTA_TOTAIS_PARA_CONTAS"))
    return;
  imprime(p.modelo, QStringLiteral("Contas a Receber"), p.formula1);
}

}  // namespace finance

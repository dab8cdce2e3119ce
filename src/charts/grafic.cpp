/*
 * Extends the production chart window with a summary panel and a report of the orders that have no
 * exit date. The panel opens with the window's period copied into it, and its Ok button turns the
 * two dates into a Periodo for imprimeresumo, which stages and prints. The second report does its
 * own staging here: four procedures rebuild mestre2's ORDEM, then a selection formula picks the
 * rows to print. Both routes call limparelatorio before they write to the shared report request.
 */
#include "charts/grafic.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/staging_lock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "security/form_frame.h"

namespace charts {
namespace {

const FeitioJanela kFeitio{.nome = "grafic", .legenda = "Resumo", .membro = Membro::grafic};

// A date of the selection formula: "y,m,d" without leading zeros.
QString partes(const QDate& d) { return QStringLiteral("%1,%2,%3").arg(d.year()).arg(d.month()).arg(d.day()); }

}  // namespace

grafic::grafic() : JanelaProducao(kFeitio) {
  ui::FormBuilder& b = builder();
  resumo = b.action(opcoes, QStringLiteral("resumo"), QStringLiteral("Emitir Resumo  (Não Inclui equipamentos P1)"), {},
                    &grafic::resumo_Click);
  // Each insertion lands directly before the separator a1, so the order of these calls is the
  // order in the menu: resumo, then nfinal.
  poenasopcoes(resumo);
  nfinal = b.action(opcoes, QStringLiteral("nfinal"), QStringLiteral("Relatorio de Não Finalizados (Industrial e P1)"), {},
                    &grafic::nfinal_Click);
  poenasopcoes(nfinal);

  vbActiveContainer1 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer1"), this);
  vbActiveContainer1->setCaption(QStringLiteral("Resumo"));
  auto* painel = new QGridLayout(vbActiveContainer1);
  b.captioned(painel, vbActiveContainer1, {.columns = 2},
              {{QStringLiteral("De:"), {t, 2}, 10, {}, 1350}, {QStringLiteral("Até:"), {t, 3}, 10, {}, 1350}});
  for (int i : {2, 3}) security::frameKeys(b, *this, t[i]);
  b.add(Option1, 0, vbActiveContainer1)->setText(QStringLiteral("Entrada"));
  b.add(Option1, 1, vbActiveContainer1)->setText(QStringLiteral("Finalizados"));
  Option1[0]->setChecked(true);
  painel->addWidget(Option1[0], 2, 0);
  painel->addWidget(Option1[1], 2, 1);
  // The panel's own approval pair, neither chosen: the summary counts by the
  // window's "Aprovados" (opt(0)), not by these.
  b.add(opt, 2, vbActiveContainer1)->setText(QStringLiteral("Reprovados"));
  b.add(opt, 3, vbActiveContainer1)->setText(QStringLiteral("Aprovados"));
  painel->addWidget(opt[2], 3, 0);
  painel->addWidget(opt[3], 3, 1);
  // Each pair chooses apart from the other, though both sit on the panel.
  for (const auto& par : {std::pair{Option1[0], Option1[1]}, std::pair{opt[2], opt[3]}}) {
    // Radio buttons under one parent exclude each other by default, so without a group choosing
    // opt[3] would clear Option1[0]. The panel is the parent of each group and deletes it.
    auto* grupo = new QButtonGroup(vbActiveContainer1);
    grupo->addButton(par.first);
    grupo->addButton(par.second);
  }
  CheckboxXPFree1 = b.add<QCheckBox>(QStringLiteral("CheckboxXPFree1"), vbActiveContainer1);
  CheckboxXPFree1->setText(QStringLiteral("Separar por Cliente e por OS"));
  painel->addWidget(CheckboxXPFree1, 4, 0, 1, 2);
  b.buttons(nullptr, vbActiveContainer1,
            {{CommandXPFree1, QStringLiteral("CommandXPFree1"), QStringLiteral("Ok"), &grafic::CommandXPFree1_Click}});
  painel->addWidget(CommandXPFree1, 5, 1);
  // No layout of the window places the panel, so its size and position are set by hand, after the
  // last child is added so that the size covers them all.
  vbActiveContainer1->adjustSize();
  vbActiveContainer1->move(ui::twips(3000), ui::twips(1500));
  vbActiveContainer1->hide();
}

void grafic::Form_Activate() {
  setWindowTitle(QStringLiteral("Grafico Produção"));
  JanelaProducao::Form_Activate();
}

// Each opening overwrites the panel's dates with the window's, so dates typed in the panel before
// are lost, while its options and check box keep their state.
void grafic::resumo_Click() {
  vbActiveContainer1->show();
  vbActiveContainer1->raise();
  t[2]->setText(t[0]->text());
  t[3]->setText(t[1]->text());
  t[2]->setFocus();
}

void grafic::CommandXPFree1_Click() {
  common::limparelatorio();
  // Unless both boxes hold dates the period is asked, so that the
  // procedure never gets an empty or invalid date.
  std::optional<Periodo> p = leperiodo(t[2]->text(), t[3]->text());
  // Both returns below leave the panel open: after a cancelled prompt with its dates as they were,
  // after an unreadable period with the prompt's dates in the boxes.
  if (!p) {
    if (!common::pegaperiodo()) return;
    t[2]->setText(common::shared().datainicial);
    t[3]->setText(common::shared().datafinal);
    p = leperiodo(t[2]->text(), t[3]->text());
    if (!p) return;
  }
  vbActiveContainer1->hide();
  imprimeresumo(*p, Option1[0]->isChecked(), CheckboxXPFree1->isChecked() ? QStringLiteral("resumo") : QStringLiteral("resumo1"));
}

void grafic::nfinal_Click() {
  common::limparelatorio();
  if (!leperiodo(t[0]->text(), t[1]->text())) {
    common::pegaperiodo();
    t[0]->setText(common::shared().datainicial);
    t[1]->setText(common::shared().datafinal);
  }
  // Each date is read again on its own, so that the message and the focus go to the very box that
  // failed.
  const std::optional<QDateTime> de = common::readDayMonthYear(t[0]->text());
  const std::optional<QDateTime> ate = common::readDayMonthYear(t[1]->text());
  if (t[0]->text().isEmpty() || !de) {
    common::exibemensagem(QStringLiteral("Data Inválida Digite a Data no Campo Inicial!"));
    t[0]->setFocus();
    return;
  }
  if (t[1]->text().isEmpty() || !ate) {
    common::exibemensagem(QStringLiteral("Data Inválida Digite a Data no Campo Final!"));
    t[1]->setFocus();
    return;
  }
  try {
    // Lives until the try block ends, so the lock covers the four procedures and the printing, and
    // is gone before falhou runs.
    std::optional<db::StagingLock> trava;
    db::holdStaging(trava);
    // The order matters: DUPLICADOS is emptied, then filled with one row per order number and
    // line, then ORDEM is emptied and filled from it. A delete run after its own insert would
    // leave nothing to print.
    for (const char* procedimento : {"excluir_duplicados", "ANEXAR_DUPLICADOS1", "EXCLUI_ORDENS", "ENVIA_PARA_ORDENS"})
      common::executaprocedure(common::chave::BNC4, QString::fromLatin1(procedimento));
    common::ReportRequest& r = common::relatorio();
    // Both bounds are included, and the isnull test drops the orders that already have an exit
    // date.
    r.formulaselecao = QStringLiteral("{ORDEM.DATA ENTRADA} >= Date (") + partes(de->date()) +
                       QStringLiteral(") AND {ORDEM.DATA ENTRADA} <= Date (") + partes(ate->date()) +
                       QStringLiteral(") AND isnull({ORDEM.DATA SAIDA})");
    r.nomerelatorio = QStringLiteral("nfinaliz");
    core::imprimerelatorio();
  } catch (const std::exception&) {
    falhou();
  }
}

}  // namespace charts

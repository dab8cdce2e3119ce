/*
 * Common ground of the two production charts: adds the criteria and service boxes to the chart
 * window and turns them into a chart or a printed summary. ver_Click secures a period and a
 * choice, copies the boxes into one set of criteria for buscaproducao, which fills grafico, and
 * another for desenha. imprimeresumo is the second path, called by the derived windows with a
 * period they have already checked: it stages the counts through a procedure and prints them.
 */
#include "charts/production_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "charts/chart_rows_record.h"
#include "common/datainc.h"
#include "common/encerra.h"
#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/data_control.h"
#include "platform/db/staging_lock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/data_grid.h"

namespace charts {

JanelaProducao::JanelaProducao(const FeitioJanela& feitio) : JanelaGrafico(feitio) {
  ui::FormBuilder& b = builder();
  cap = b.add<QCheckBox>(QStringLiteral("cap"), Frame3D1);
  cap->setText(QStringLiteral("Separar Por Capacide"));
  criterios->addWidget(cap, 1, 0, 1, 2);
  b.add(opc, 0, Frame3D1)->setText(QStringLiteral("Entradas"));
  b.add(opc, 1, Frame3D1)->setText(QStringLiteral("Finalizados"));
  opc[0]->setChecked(true);
  criterios->addWidget(opc[0], 2, 0);
  criterios->addWidget(opc[1], 2, 1);
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), Frame3D1);
  Check1->setText(QStringLiteral("Incluir Produção P1"));
  Check2 = b.add<QCheckBox>(QStringLiteral("Check2"), Frame3D1);
  Check2->setText(QStringLiteral("Incluir Industrial"));
  Check2->setChecked(true);
  criterios->addWidget(Check1, 3, 0);
  criterios->addWidget(Check2, 3, 1);

  GroupXPFree4 = b.add<QGroupBox>(QStringLiteral("GroupXPFree4"), gr);
  GroupXPFree4->setTitle(QStringLiteral("Serviço Executado"));
  auto* servicos = new QGridLayout(GroupXPFree4);
  // The position here is the index that ck_Click and ver_Click use, so a new service must not
  // shift the others. In the grid three go to a row: "Pinturas", 4, lands in row 1, column 1.
  const char* const nomes[] = {"Recargas", "Testes", "Inspeções", "Todos", "Pinturas", "Decapagens"};
  for (int i = 0; i < 6; ++i) {
    b.add(ck, i, GroupXPFree4)->setText(QString::fromUtf8(nomes[i]));
    servicos->addWidget(ck[i], i / 3, i % 3);
  }
  ck[0]->setChecked(true);
  b.add(opt, 0, GroupXPFree4)->setText(QStringLiteral("Aprovados"));
  b.add(opt, 1, GroupXPFree4)->setText(QStringLiteral("Reprovados"));
  opt[0]->setChecked(true);
  servicos->addWidget(opt[0], 2, 0);
  servicos->addWidget(opt[1], 2, 1);
  b.buttons(nullptr, gr, {{ver, QStringLiteral("ver"), QStringLiteral("Gerar o Gráfico"), &JanelaProducao::ver_Click}});
  acima->addWidget(GroupXPFree4);
  acima->addWidget(ver);
  acima->addStretch(1);
  // Connected only after ck[0] is ticked, so that the click rule does not run while the window is
  // being built.
  b.onChange(ck, &JanelaProducao::ck_Click);
  // Must exist before poenasopcoes is called; derived constructors may call it freely, as this one
  // has finished by then.
  a1_ = opcoes->insertSeparator(sair);
  a1_->setObjectName(QStringLiteral("a1"));
}

void JanelaProducao::poenasopcoes(QAction* item) { opcoes->insertAction(a1_, item); }

void JanelaProducao::imprimeresumo(const Periodo& p, bool entradas, const QString& modelo) {
  try {
    // Held to the end of the try block, so that the counts staged below are still the ones in the
    // table when the report prints.
    std::optional<db::StagingLock> trava;
    db::holdStaging(trava);
    // The three values go by position: start, end, approved. The approval comes from the window's
    // opt[0], whichever window or panel asked for the summary.
    common::executaprocedure(
        common::chave::BNC4,
        entradas ? QStringLiteral("ANEXA_QUANTIDADE_DE_PRODUCAO") : QStringLiteral("ANEXA_QUANTIDADE_DE_PRODUCAO1"),
        {QVariant(p.de), QVariant(p.ate), QVariant(opt[0]->isChecked())});
    // Only the title and the template are set here, so the caller must have run limparelatorio
    // first, as both resumo_Click methods do.
    common::ReportRequest& r = common::relatorio();
    r.titulorelatorio = QStringLiteral("Relatório de Resumo");
    r.nomerelatorio = modelo;
    core::imprimerelatorio();
  } catch (const std::exception&) {
    falhou();
  }
}

void JanelaProducao::preparadados() {
  // The columns of the live units (grafic) or orders (grafico) with no row.
  table1->setDataSource(grafico);
  grafico->setConnectionKey(common::chave::BNC4);
  grafico->setRecordSource(membro() == Membro::grafic ? QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE 1 = 0")
                                                      : QStringLiteral("SELECT * FROM ORDEM WHERE 1 = 0"));
  grafico->refresh();
}

void JanelaProducao::ck_Click(int Index) {
  const auto tira = [this](std::initializer_list<int> caixas) {
    // Clearing a box that is already clear signals nothing, and this is what brings the nested
    // calls to an end.
    for (int i : caixas) ck[i]->setChecked(false);
  };
  switch (Index) {
    case 3:
      tira({0, 1, 2, 4, 5});
      break;
    case 1: {
      // The state "Testes" took, even when a change made here clears it.
      const bool marcado = ck[1]->isChecked();
      // "Testes" takes recharges, painting and stripping with it: ticked when only "Recargas" is
      // on, it leaves 0, 1, 4 and 5 on; cleared again, it clears the other three.
      for (int i : {0, 4, 5}) ck[i]->setChecked(marcado);
      break;
    }
    case 2:
      tira({0, 4, 1, 5, 3});
      break;
    default:
      tira({3});
  }
}

void JanelaProducao::ver_Click() {
  // The prompt comes only when the boxes hold no readable period; cancelling it leaves them as
  // they were.
  if (!leperiodo(t[0]->text(), t[1]->text())) {
    if (!common::pegaperiodo()) return;
    t[0]->setText(common::shared().datainicial);
    t[1]->setText(common::shared().datafinal);
  }
  const ui::WaitCursor espera;
  bool algum = false;
  for (QCheckBox* c : ck) algum = algum || c->isChecked();
  if (!algum) return common::exibemensagem(QStringLiteral("Marque uma opção no Quadro abaixo!"));
  if (!Check1->isChecked() && !Check2->isChecked())
    return common::exibemensagem(QStringLiteral("Marque Incluir Industrial ou Incluir Produção P1!"));
  // Read again because the prompt may have replaced the texts since the first check.
  const std::optional<Periodo> p = leperiodo(t[0]->text(), t[1]->text());
  if (!p) return falhou();
  const common::AvisoEspera aviso(QStringLiteral("Aguarde... Gerando..."));
  CriteriosProducao c;
  c.periodo = *p;
  c.entradas = opc[0]->isChecked();
  c.cap = cap->isChecked();
  c.industrial = Check2->isChecked();
  c.p1 = Check1->isChecked();
  c.recargas = ck[0]->isChecked();
  c.testes = ck[1]->isChecked();
  c.inspecoes = ck[2]->isChecked();
  c.todos = ck[3]->isChecked();
  c.pinturas = ck[4]->isChecked();
  c.decapagens = ck[5]->isChecked();
  c.aprovados = opt[0]->isChecked();
  CriteriosDesenho d;
  d.de = t[0]->text();
  d.ate = t[1]->text();
  d.entradas = c.entradas;
  d.aprovados = c.aprovados;
  d.cap = c.cap;
  for (int i : {0, 1, 2, 4, 5})
    if (ck[i]->isChecked()) d.servicos << ck[i]->text();
  try {
    // The rows must be in grafico before desenha runs, as the criteria in d describe the chart but
    // carry no rows.
    buscaproducao(*grafico, c);
    desenha(membro(), d);
  } catch (const std::exception&) {
    falhou();
  }
}

}  // namespace charts

/*
 * Narrows the production chart window to the main workshop and adds a summary item that asks for a
 * period on each click and passes it to the base class's imprimeresumo.
 */
#include "charts/grafico.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>

#include "common/datainc.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "platform/ui/form_builder.h"

namespace charts {
namespace {

const FeitioJanela kFeitio{.nome = "grafico", .legenda = "Grafico de Produção Industrial", .membro = Membro::grafico};

}  // namespace

// The main workshop only: the line boxes stay hidden as they stand.
grafico::grafico() : JanelaProducao(kFeitio) {
  // Hidden boxes still count: ver_Click goes on reading Check1 as clear and Check2 as ticked,
  // which also satisfies its check on the lines.
  Check1->hide();
  Check2->hide();
  resumo = builder().action(opcoes, QStringLiteral("resumo"), QStringLiteral("Emitir Resumo (Não Inclui equipamentos P1)"), {},
                            &grafico::resumo_Click);
  poenasopcoes(resumo);
}

void grafico::resumo_Click() {
  common::limparelatorio();
  if (!common::pegaperiodo()) return;
  const std::optional<Periodo> p = leperiodo(common::shared().datainicial, common::shared().datafinal);
  if (!p) return;
  imprimeresumo(*p, opc[0]->isChecked(), QStringLiteral("resumo"));
}

}  // namespace charts

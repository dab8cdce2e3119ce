/*
 * Defines the window of expenses by cost centre, whose rows are not queried straight from their
 * source but staged first. It opens with a filtered view of the staged table bound to the grid.
 * Generating a chart then takes the staging lock, empties and refills the table through two
 * procedures, reads it whole and draws it.
 */
#include "charts/gracusto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <optional>

#include "charts/chart_rows_record.h"
#include "common/executaprocedure.h"
#include "common/keys.h"
#include "platform/db/data_control.h"
#include "platform/db/staging_lock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/data_grid.h"

namespace charts {
namespace {

const FeitioJanela kFeitio{.nome = "gracusto",
                           .legenda = "Grafico de Gastos por Custo",
                           .membro = Membro::gracusto,
                           .quadro = "Período a analizar",
                           .rotulosperiodo = true,
                           .regraA = false,
                           .nomeopcoes = "opt",
                           .menuopcoes = "&Opções",
                           .nomesair = "Sai",
                           .sobrectrlm = true};

}  // namespace

gracusto::gracusto() : JanelaGrafico(kFeitio) {
  builder().buttons(nullptr, Frame3D1, {{VER, QStringLiteral("VER"), QStringLiteral("&Gerar"), &gracusto::VER_Click}});
  criterios->addWidget(VER, 1, 2);
}

void gracusto::preparadados() {
  // Nothing is staged at this point; the query merely gives the grid its columns and rows. The
  // binding made below is not repeated in VER_Click, which changes the source of the same data
  // control.
  buscagastos(*grafico, true);
  table1->setDataSource(grafico);
}

void gracusto::VER_Click() {
  if (!periodo()) return;
  const ui::WaitCursor espera;
  const std::optional<Periodo> p = leperiodo(t[0]->text(), t[1]->text());
  if (!p) return falhou();
  try {
    // The staged rows are shared by the stations: held until drawn.
    std::optional<db::StagingLock> trava;
    // The lock object lives until the end of the try block, past the drawing. If something throws,
    // it is destroyed before the message in the handler is shown.
    db::holdStaging(trava);
    // The old rows must go before the next procedure adds those of the new period, or both would
    // be drawn together.
    common::executaprocedure(common::chave::BNC3, QStringLiteral("EXCLUI_GASTOS"));
    common::executaprocedure(common::chave::BNC, QStringLiteral("GASTOS_DE_CONTAS_POR_CUSTO"),
                             {QVariant(QDateTime(p->de, QTime(0, 0))), QVariant(QDateTime(p->ate, QTime(0, 0)))});
    buscagastos(*grafico);
    CriteriosDesenho c;
    c.de = t[0]->text();
    c.ate = t[1]->text();
    desenha(Membro::gracusto, c);
  } catch (const std::exception&) {
    falhou();
  }
}

}  // namespace charts

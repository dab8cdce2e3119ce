/*
 * Defines the parts consumption window: a fixed set of window traits, a button with two labels
 * added to the shared period frame, and the handler that generates the chart. The handler goes
 * from the period boxes to a parsed Periodo, then to the query on the shared data control, and
 * ends in the base's drawing.
 */
#include "charts/consumograf.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "charts/chart_rows_record.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/wait_cursor.h"

namespace charts {
namespace {

// With regraA off, leaving a box never clears it, so ver_Click must cope with text that is no
// date. With imprime off, the inherited prnt stays null.
const FeitioJanela kFeitio{.nome = "consumograf",
                           .legenda = "Gráfico de Consumo de Materiais para Produção",
                           .membro = Membro::consumograf,
                           .quadro = "Período a analizar",
                           .rotulosperiodo = true,
                           .regraA = false,
                           .legendaatua = false,
                           .imprime = false,
                           .nomeopcoes = "opt",
                           .menuopcoes = "&Opções",
                           .nomesair = "Sai",
                           .legendasair = "Sair",
                           .nomegrafico = "graph1"};

}  // namespace

consumograf::consumograf() : JanelaGrafico(kFeitio) {
  ui::FormBuilder& b = builder();
  b.buttons(nullptr, Frame3D1, {{ver, QStringLiteral("ver"), QStringLiteral("Processar"), &consumograf::ver_Click}});
  // Row 0 belongs to the period boxes and their captions. The button takes the third column of row
  // 1, and the labels below span all three.
  criterios->addWidget(ver, 1, 2);
  Label2 = b.add<QLabel>(QStringLiteral("Label2"), Frame3D1);
  Label3 = b.add<QLabel>(QStringLiteral("Label3"), Frame3D1);
  Label3->setText(QStringLiteral(
      "Atenção Este Gráfico Analiza todas as peças Baixadas em Substituir Peças independentemente do Tipo de Equipamento "
      "ou Tipo de O.S do  Tarvendo ou do Produção P1."));
  Label3->setWordWrap(true);
  criterios->addWidget(Label2, 2, 0, 1, 3);
  criterios->addWidget(Label3, 3, 0, 1, 3);
}

void consumograf::ver_Click() {
  if (!periodo()) return;
  const ui::WaitCursor espera;
  const std::optional<Periodo> p = leperiodo(t[0]->text(), t[1]->text());
  try {
    // Reached when a box holds text that is no date; the data control then keeps its former rows.
    if (!p) return falhou();
    buscaconsumo(*grafico, *p);
    CriteriosDesenho c;
    c.de = t[0]->text();
    c.ate = t[1]->text();
    // The result can be ignored, because desenha has already shown the message of any refusal.
    desenha(Membro::consumograf, c);
  } catch (const std::exception&) {
    falhou();
  }
}

}  // namespace charts

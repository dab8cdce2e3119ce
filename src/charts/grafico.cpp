#include "charts/grafico.h"

#include <QCheckBox>

namespace charts {
namespace {

const FeitioJanela kFeitio{.nome = "grafico",
                           .legenda = "Grafico de Produção Industrial",
                           .quadro = "Período de:       Até",
                           .rotulosperiodo = false,
                           .regraA = true,
                           .legendaatua = true,
                           .imprime = true,
                           .optvisnabarra = false,
                           .nomeopcoes = "opcao",
                           .menuopcoes = "Opções",
                           .nomesair = "sair",
                           .legendasair = "Fechar",
                           .membro = Membro::grafico};

}  // namespace

// The main workshop only: the line boxes stay hidden as they stand.
grafico::grafico() : JanelaProducao(kFeitio) {
  Check1->hide();
  Check2->hide();
}

}  // namespace charts

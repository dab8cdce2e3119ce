#include "charts/grafic.h"

namespace charts {
namespace {

const FeitioJanela kFeitio{.nome = "grafic",
                           .legenda = "Resumo",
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
                           .membro = Membro::grafic};

}  // namespace

grafic::grafic() : JanelaProducao(kFeitio) {}

void grafic::Form_Activate() {
  setWindowTitle(QStringLiteral("Grafico Produção"));
  JanelaProducao::Form_Activate();
}

}  // namespace charts

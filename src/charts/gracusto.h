#pragma once
// "Grafico de Gastos por Custo": the expenses of a period by cost centre,
// staged by the catalogue's procedures and drawn one column per centre.

#include "charts/chart_window.h"

class QPushButton;

namespace charts {

class gracusto : public JanelaGrafico {
  Q_OBJECT
 public:
  gracusto();

  QPushButton* VER = nullptr;  // "&Gerar"

  void VER_Click();

 protected:
  void preparadados() override;
};

}  // namespace charts

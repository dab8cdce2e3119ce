#pragma once
// "Grafico de Produção Industrial": the units of equipment the main
// workshop received or finished in a period, by type and capacity, and
// their summary report.

#include "charts/production_window.h"

namespace charts {

class grafico : public JanelaProducao {
  Q_OBJECT
 public:
  grafico();

  // The summary of a period asked every time, entered or finished as opc says.
  void resumo_Click();
};

}  // namespace charts

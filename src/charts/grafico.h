#pragma once
// "Grafico de Produção Industrial": the units of equipment the main
// workshop received or finished in a period, by type and capacity.

#include "charts/production_window.h"

namespace charts {

class grafico : public JanelaProducao {
  Q_OBJECT
 public:
  grafico();
};

}  // namespace charts

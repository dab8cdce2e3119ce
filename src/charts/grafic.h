#pragma once
// "Grafico Produção": the units of equipment the workshop and the second
// line received or finished in a period, by type and capacity.

#include "charts/production_window.h"

namespace charts {

class grafic : public JanelaProducao {
  Q_OBJECT
 public:
  grafic();

  // The caption becomes "Grafico Produção" from the first activation on.
  void Form_Activate() override;
};

}  // namespace charts

#pragma once
// "Grafico de Mangueiras": the hoses tested on the main workshop's orders
// of a period, approved or failed, by type and length, staged in mestre4;
// "Emitir Resumo " prints them.

#include <optional>

#include "charts/chart_rows_record.h"
#include "charts/production_window.h"

namespace charts {

class GRAFMANG : public JanelaProducao {
  Q_OBJECT
 public:
  GRAFMANG();

  void ver_Click() override;
  void resumo_Click();

 private:
  // The period and date of the last generation, staged again for its report.
  struct Geracao {
    Periodo periodo;
    bool entradas = true;
  };
  std::optional<Geracao> ultima_;
};

}  // namespace charts

#pragma once
// "Gráfico de Consumo de Materiais para Produção": the parts replaced on
// the service orders that entered the workshop in a period, one column
// per part code with its total quantity.

#include "charts/chart_window.h"

class QLabel;
class QPushButton;

namespace charts {

class consumograf : public JanelaGrafico {
  Q_OBJECT
 public:
  consumograf();

  QPushButton* ver = nullptr;  // "Processar"
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;

  void ver_Click();
};

}  // namespace charts

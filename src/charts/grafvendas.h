#pragma once
// "Grafico de Vendas P1": the quantities moved on the second line's orders
// of a period, by salesman, by region or by product, for one kind of
// movement or all of them.

#include "charts/chart_window.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace charts {

class grafvendas : public JanelaGrafico {
  Q_OBJECT
 public:
  grafvendas();

  QGroupBox* Panel3D6 = nullptr;
  QComboBox* Combo1 = nullptr;
  ui::ControlArray<QRadioButton> opg{QStringLiteral("opg")};  // 0 "Por Vendedor", 1 "Por Região", 2 "Vendas"
  QGroupBox* Panel3D4 = nullptr;
  ui::ControlArray<QRadioButton> CK{QStringLiteral("CK")};  // 0 "Vendas", 1 "Trocas", 2 "Consignação", 3 "Todos"
  QPushButton* ver = nullptr;                               // "Processar"

  void opg_Click(int Index);
  void ver_Click();

 protected:
  void preparadados() override;

 private:
  // The salesman asked until one is found: empty when the user cancels.
  QString pedevendedor();
};

}  // namespace charts

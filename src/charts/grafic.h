#pragma once
// "Grafico Produção": the units of equipment the workshop and the second
// line received or finished in a period, by type and capacity; the summary
// panel "Resumo" and the report of the orders not finished.

#include "charts/production_window.h"

class QPushButton;

namespace ui {
class FloatingPanel;
}

namespace charts {

class grafic : public JanelaProducao {
  Q_OBJECT
 public:
  grafic();

  QAction* nfinal = nullptr;                                          // "Relatorio de Não Finalizados (Industrial e P1)"
  ui::FloatingPanel* vbActiveContainer1 = nullptr;                    // "Resumo", with t(2) "De:" and t(3) "Até:"
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};  // 0 "Entrada", 1 "Finalizados"
  QCheckBox* CheckboxXPFree1 = nullptr;                               // "Separar por Cliente e por OS"
  QPushButton* CommandXPFree1 = nullptr;                              // "Ok"

  // The caption becomes "Grafico Produção" from the first activation on.
  void Form_Activate() override;
  void resumo_Click();
  void CommandXPFree1_Click();
  void nfinal_Click();
};

}  // namespace charts

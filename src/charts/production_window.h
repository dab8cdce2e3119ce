#pragma once
// The window of the two production charts, grafic and grafico: the period
// frame's options (entries or finished, split by capacity, the lines), the
// services done in GroupXPFree4 with their click rule, approved or
// rejected, and "Gerar o Gráfico".

#include "charts/chart_rows_record.h"
#include "charts/chart_window.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace charts {

class JanelaProducao : public JanelaGrafico {
  Q_OBJECT
 public:
  explicit JanelaProducao(const FeitioJanela& feitio);

  QCheckBox* cap = nullptr;                                   // "Separar Por Capacide"
  ui::ControlArray<QRadioButton> opc{QStringLiteral("opc")};  // 0 "Entradas", 1 "Finalizados"
  QCheckBox* Check1 = nullptr;                                // "Incluir Produção P1"
  QCheckBox* Check2 = nullptr;                                // "Incluir Industrial"
  QGroupBox* GroupXPFree4 = nullptr;                          // "Serviço Executado"
  ui::ControlArray<QCheckBox> ck{QStringLiteral("ck")};       // Recargas, Testes, Inspeções, Todos, Pinturas, Decapagens
  ui::ControlArray<QRadioButton> opt{QStringLiteral("opt")};  // 0 "Aprovados", 1 "Reprovados"
  QPushButton* ver = nullptr;                                 // "Gerar o Gráfico"
  QAction* resumo = nullptr;                                  // "Emitir Resumo ..."

  // The service boxes kept consistent: a change made here runs the rule
  // of the box it changes before this one goes on.
  void ck_Click(int Index);
  virtual void ver_Click();

 protected:
  void preparadados() override;

  // The production summary of the main workshop's units of the period,
  // entered or finished, approved as opt(0) says: staged in mestre2 and
  // printed in the template given, under the staging lock.
  void imprimeresumo(const Periodo& p, bool entradas, const QString& modelo);
  // Puts an item of the "Opções" menu above its separator a1 and "Fechar".
  void poenasopcoes(QAction* item);

 private:
  QAction* a1_ = nullptr;
};

}  // namespace charts

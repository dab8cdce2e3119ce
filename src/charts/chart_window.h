#pragma once
// The window the six charts share: the content frame gr with the period
// frame Frame3D1 and its boxes t(0) and t(1), the chart and the grid
// table1 over the data control grafico; the "Opções" menu with its close
// item, the display menu optvis popped up on the chart, the help menu.
// It writes "Acessou " on loading, loads the rights and hides the main
// toolbar on every activation, shows the toolbar again on closing, and
// draws a generation's rows with the messages each window gives.

#include <QString>
#include <functional>
#include <memory>

#include "charts/chart_drawing.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QMenuBar;
class QWidget;

namespace db {
class DataControl;
}

namespace ui {
class DataGrid;
class FormBuilder;
}  // namespace ui

namespace charts {

// What sets one chart window apart; the defaults are the production charts'.
struct FeitioJanela {
  const char* nome;                              // the form's name, as its rights know it
  const char* legenda;                           // its caption
  Membro membro;                                 // how its rows are drawn
  const char* quadro = "Período de:       Até";  // Frame3D1's caption
  bool rotulosperiodo = false;                   // "Inicial" and "Final" above the boxes
  bool regraA = true;                            // a box that is no date is emptied and keeps the focus
  bool legendaatua = true;                       // legen switches the legend
  bool imprime = true;                           // prnt is on the menu
  bool optvisnabarra = false;                    // optvis stands in the menu bar too
  const char* nomeopcoes = "opcao";              // or "opt"
  const char* menuopcoes = "Opções";             // or "&Opções"
  const char* nomesair = "sair";                 // or "Sai"
  const char* legendasair = "Fechar";            // or "Sair"
  bool sobrectrlm = false;                       // the about item on Ctrl+M in place of Ctrl+N
  const char* nomegrafico = "MSChart1";          // graph1 in consumograf and grafvendas
};

// The display menu optvis of a chart's form: its "2D" and "3D" submenus of
// the chart kinds, each item handing its kind's number to `escolhe`.
QMenu* menudetipos(ui::FormBuilder& b, QWidget* dono, const std::function<void(int)>& escolhe);

class JanelaGrafico : public ui::FormBase {
  Q_OBJECT
 public:
  explicit JanelaGrafico(const FeitioJanela& feitio);
  ~JanelaGrafico() override;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  db::DataControl* grafico = nullptr;
  QGroupBox* gr = nullptr;
  QGroupBox* Frame3D1 = nullptr;
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ControleGrafico* MSChart1 = nullptr;  // graph1 in consumograf and grafvendas
  ui::DataGrid* table1 = nullptr;

  QMenu* opcoes = nullptr;  // opcao or opt
  QAction* sair = nullptr;  // sair or Sai
  QMenu* optvis = nullptr;
  QAction* legen = nullptr;
  QAction* prnt = nullptr;  // none in consumograf

  void t_LostFocus(int Index);
  void MSChart1_MouseDown(int Button);
  void tipo_Click(int tipo);
  void legen_Click();
  void prnt_Click();

 protected:
  // The data control and grid as the window opens; nothing by default.
  virtual void preparadados() {}

  // The period of a generation: both boxes empty is refused with
  // "Falta o Período!" and the focus on t(0); one date alone fills the
  // other box too.
  bool periodo();

  // Draws the data control's rows as member m with the criteria c, after
  // the window's own Part pointed it at its rows: the refusals with their
  // messages, the audit row, the chart. True when it drew.
  bool desenha(Membro m, const CriteriosDesenho& c);

  // The message of a generation that failed, for every window.
  static void falhou();

  // The criteria frame's grid, for more criteria beside the period.
  QGridLayout* criterios = nullptr;
  // The row over the chart where a window puts its further controls.
  QHBoxLayout* acima = nullptr;
  ui::FormBuilder& builder() { return *builder_; }
  Membro membro() const { return feitio_.membro; }

 private:
  const FeitioJanela feitio_;
  std::unique_ptr<ui::FormBuilder> builder_;
};

}  // namespace charts

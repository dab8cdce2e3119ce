#pragma once
// "Gráfico de Movimentação de Produtos": the stock and sales movements as
// a chart. "&Gerar" charts the monthly movement of one product, the
// products that moved most in a period or what a salesman sold; the
// chart's pop-up menu changes its kind and its legend and prints it, and
// "Imprimir" of the options prints it too, both straight to the printer.

#include <QImage>

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "purchasing/stock_chart_record.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace charts {
class ControleGrafico;
}

namespace db {
class DataControl;
}

namespace ui {
class DataGrid;
}

namespace purchasing {

class cgrafic : public ui::FormBase {
  Q_OBJECT
 public:
  cgrafic();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  db::DataControl* grafico = nullptr;  // the rows behind the chart (mestre1)
  QGroupBox* gr = nullptr;
  QGroupBox* GroupXPFree1 = nullptr;                   // "Período a analizar"
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};  // 0 Inicial, 1 Final, 2 Produto, 3 Mostrar, 4 Vendedor
  ui::ControlArray<QLabel> Label2{QStringLiteral("Label2")};
  QRadioButton* Option3 = nullptr;  // "Movimento de Estoque"
  QRadioButton* Option4 = nullptr;  // "Movimento por Notas"
  QGroupBox* Frame1 = nullptr;
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};  // (0) "Saida"
  ui::ControlArray<QRadioButton> Option2{QStringLiteral("Option2")};  // (1) "Entrada"
  QCheckBox* Check1 = nullptr;                                        // "Retirar Devoluções"
  QPushButton* VER = nullptr;                                         // "&Gerar"
  charts::ControleGrafico* MSChart1 = nullptr;
  QGroupBox* GroupXPFree2 = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;

  QAction* prngr = nullptr;
  QAction* Sai = nullptr;
  QMenu* optvis = nullptr;  // the chart's pop-up menu, never on the menu bar
  QAction* legen = nullptr;
  QAction* prnt = nullptr;

  // The chart kind, as the chart types number them: 0 3D bar, 1 bar,
  // 2 3D line, 3 line, 4 3D area, 5 area, 8 3D combination,
  // 9 combination, 14 pie (the 3D kinds are drawn flat).
  int tipografico() const { return tipo_; }
  // The chart as it stands, as a picture.
  QImage figura() const;

  void t_LostFocus(int Index);
  void Option3_Click();
  void Option4_Click();
  void VER_Click();
  void MSChart1_MouseDown(int Button);
  void tipo_Click(int tipo);
  void legen_Click();
  void prngr_Click();
  void prnt_Click();

 private:
  // Draws the chart of the last generation in the kind chosen.
  void desenha();
  // The print of both commands; the pop-up's names the company first.
  void imprime(bool comempresa);

  DesenhoGrafico desenho_;
  int tipo_ = 0;
};

}  // namespace purchasing

#pragma once
// "Painel": the fixed monthly quotes. The client list fills the header, the
// grid shows the client's staged quote lines, the conditions panel holds
// the conditions all fixed quotes share and runs the recalculation, the
// separation panel stages a month's quotes, and the approval panel turns a
// client's quote of the month into a service order.

#include <QString>
#include <array>

#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QAction;

namespace db {
class DataControl;
}
namespace ui {
class DataGrid;
class FloatingPanel;
class MaskedEdit;
}  // namespace ui

namespace sales {

class orcamento : public ui::FormBase {
  Q_OBJECT
 public:
  orcamento();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<ui::MaskedEdit> M{QStringLiteral("M")};
  std::array<db::DataControl*, 4> orcam{};
  ui::ControlArray<ui::FloatingPanel> pan{QStringLiteral("pan")};
  ui::ControlArray<QLabel> l1{QStringLiteral("l1")};
  ui::ControlArray<QPushButton> op{QStringLiteral("op")};
  ui::ControlArray<QPushButton> ok{QStringLiteral("ok")};
  ui::ControlArray<QRadioButton> op1{QStringLiteral("op1")};
  ui::ControlArray<QRadioButton> ops{QStringLiteral("ops")};
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};
  ui::ControlArray<QPushButton> CommandXPFree1{QStringLiteral("CommandXPFree1")};
  QWidget* gr = nullptr;
  QGroupBox* GroupXPFree2 = nullptr;
  QGroupBox* GroupXPFree3 = nullptr;
  ui::DataGrid* DataGrid1 = nullptr;
  ui::MaskedEdit* TOTAL = nullptr;
  ui::MaskedEdit* desconto = nullptr;
  QPushButton* CommandXPFree2 = nullptr;
  QPushButton* CommandXPFree3 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command3D1 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command7 = nullptr;
  QPushButton* BotaoExcluir = nullptr;
  QPushButton* BotaoImprimir = nullptr;
  QPushButton* PESQUISAR = nullptr;
  QPushButton* SAIR = nullptr;
  QPushButton* TEL = nullptr;
  ui::FloatingPanel* pn1 = nullptr;
  ui::FloatingPanel* panapr = nullptr;
  QComboBox* cb1 = nullptr;
  QLabel* Labelx = nullptr;
  QAction* excluitipo = nullptr;
  QAction* sair = nullptr;

  // Register (orcamento.cpp).
  void t0_Change();
  void CommandXPFree2_Click();
  void PESQUISAR_Click();
  void BotaoExcluir_Click();
  void excluitipo_Click();
  void t_KeyPress(int Index, int& KeyAscii);
  void t_GotFocus(int Index);
  void t_LostFocus(int Index);
  void op1_Click(int Index);

  // Conditions and recalculation (orcamento_conditions.cpp).
  void TEL_Click();
  void CommandXPFree3_Click();
  void M_KeyPress(int Index, int& KeyAscii);
  void ok_Click(int Index);
  void recalcula();

  // Separation and prints (orcamento_separation.cpp).
  void BotaoImprimir_Click();
  void op_Click(int Index);
  void Command1_Click();
  void Command3D1_Click();

  // Approval and navigation (orcamento_approval.cpp).
  void CommandXPFree1_Click(int Index);
  void ops_MouseUp(int Index, int Button);
  void Command3_Click();
  void Command7_Click();

 private:
  void apontalinhas(const QString& codigo);
  void mostracliente();
  void mostralinha();
  void carregacondicoes();
  void legendas();
  void preenchetransportadoras();
  void separa();
  void imprimeorcamentos(bool este);
  void imprimeclientes(const QString& modelo, const QString& titulo);
  void marcaaprovado(bool aprovado);
  QString legenda() const;
  db::ScreenRow condicoes_;  // the conditions row the panel shows, by its id
};

}  // namespace sales

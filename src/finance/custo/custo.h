#pragma once
// "Centro de Custo": the three levels of cost centres. Leaving a code box
// looks its level up; each frame's button saves its level under the codes
// the boxes hold; a double click on a list picks its row and, for a user
// with the right to delete, offers to delete it with what depends on it.
// The floating panel (F4) spreads the month's budget over second levels
// (custo_budget.cpp). The rows are read and written by the cost-centre
// record code (finance/cost_centre_record.h). The form writes "Acessou "
// when it opens and a row for each deletion of a first level or of a cost
// centre, none when it closes.

#include <functional>

#include "finance/cost_centre_record.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class DataControl;
}
namespace ui {
class DataGrid;
class FloatingPanel;
class FormBuilder;
}  // namespace ui

namespace finance {

class custo : public ui::FormBase {
  Q_OBJECT
 public:
  custo();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // The boxes (custo.cpp).
  void T_GotFocus(int Index);
  void T_KeyPress(int Index, int& KeyAscii);
  void T_LostFocus(int Index);
  void tabela_KeyDown(int& KeyCode, int Shift);

  // Saves and deletes of the levels (custo_levels.cpp).
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void table3_DblClick();
  void table2_DblClick();
  void table1_DblClick();

  // The budget panel (custo_budget.cpp).
  void ormes_Click();
  void c1_Click();
  void c_Click(int Index);
  void m_GotFocus(int Index);
  void m_KeyPress(int Index, int& KeyAscii);

  // Controls, named as the screen names them.
  QGroupBox* gr = nullptr;
  QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr;
  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};
  ui::ControlArray<QRadioButton> op{QStringLiteral("op")};  // "Custo Fixo", "Não Fixo", "C. Produção"
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
  ui::DataGrid* table3 = nullptr;  // first levels
  ui::DataGrid* table2 = nullptr;  // sub-levels
  ui::DataGrid* table1 = nullptr;  // cost centres
  db::DataControl* dadosnivel1 = nullptr;
  db::DataControl* dadosnivel2 = nullptr;  // shown by DataGrid1 too
  db::DataControl* dadoscentros = nullptr;
  // The budget panel.
  ui::ControlArray<ui::FloatingPanel> pan{QStringLiteral("pan")};
  ui::ControlArray<QLabel> l{QStringLiteral("l")};
  QLabel* lb = nullptr;
  ui::ControlArray<QLineEdit> m{QStringLiteral("m")};  // the percentage, the month's remainder
  ui::DataGrid* DataGrid1 = nullptr;
  ui::DataGrid* DataGrid2 = nullptr;
  QPushButton* c1 = nullptr;
  ui::ControlArray<QPushButton> c{QStringLiteral("c")};
  db::DataControl* data3 = nullptr;  // the month's rows or its total
  db::DataControl* data4 = nullptr;  // the account's look-up
  QAction *ormes = nullptr, *sair = nullptr;

  // The design caption, which the access row names.
  static inline const QString Legenda = QStringLiteral("Montar o Orçamento para Este Mês");

 private:
  void monta(ui::FormBuilder& b);
  void montapainel(ui::FormBuilder& b);
  // The sub-level's kind on the option buttons, and back.
  void mostratipo(TipoNivel tipo);
  TipoNivel tipomarcado() const;
  // The cost centres of the first sub-level the list shows, or none.
  void centrosdoprimeirosubnivel(const QString& primeironivel);
  // Asks Yes/No with No as default: true on Yes.
  bool pergunta(const QString& texto);
  // The picked row's value, empty when null; false when the list is empty.
  static bool linhaescolhida(ui::DataGrid& lista);
  static QString campo(ui::DataGrid& lista, int coluna);
  // A level's save (`grava`, given the row the code box `caixa` loaded):
  // another writer's change to what its user changed is asked about, No
  // looking the code up again; the save's answer.
  RecusaCusto gravanivel(db::ScreenRow& tela, int caixa, const std::function<RecusaCusto(LinhaCusto*)>& grava);
  // The level the boxes show, by its code box: T(0), T(2), T(4).
  db::ScreenRow nivel1_, nivel2_, centro_;
};

}  // namespace finance

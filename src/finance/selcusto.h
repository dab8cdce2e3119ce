#pragma once
// The cost-centre picker: the user walks down first levels, their
// sub-levels and the cost centres of a sub-level; the chosen cost centre's
// code goes to codigoescolhido (a sub-level's code when the picker was
// opened over the form "Criar Caixa"), which stays empty without a choice.

#include <initializer_list>

#include "platform/db/data_control.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/twips.h"

class QLabel;
class QTableView;

namespace finance {

class selcusto : public ui::FormBase {
  Q_OBJECT
 public:
  selcusto();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;

  ui::DataGrid* Table4 = nullptr;  // first levels
  QLabel* semcentros = nullptr;    // shown while no cost centre is registered
  ui::DataGrid* table3 = nullptr;  // sub-levels
  ui::DataGrid* tab3 = nullptr;    // cost centres
  db::DataControl* data5 = nullptr;
  db::DataControl* data6 = nullptr;
  db::DataControl* data2 = nullptr;

  // Heights of the window with one, two and three levels open.
  static constexpr int Altura1 = ui::twips(2175), Altura2 = ui::twips(3510), Altura3 = ui::twips(4830);

  void Table4_Escolha();
  void table3_Escolha();
  void tab3_Escolha();
  void Table4_KeyDown(int& KeyCode, int Shift);
  void table3_KeyDown(int& KeyCode, int Shift);
  void tab3_KeyDown(int& KeyCode, int Shift);

 private:
  void altura(int pixels);
  QString celula(QTableView& grade, db::DataControl& dados, int coluna) const;
  // The grid's first columns take these widths, in twips.
  static void larguras(QTableView& grade, std::initializer_list<int> twips);

  bool criarCaixa_ = false;  // opened over the form "Criar Caixa"
};

}  // namespace finance

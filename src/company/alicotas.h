#pragma once
// "Cadastro de Alicotas por Estado": the ICMS figures of each state (table
// ALICOTAS), entered one state at a time above the list of all of them.

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"

class QAction;
class QLineEdit;
class QPushButton;

namespace company {

class alicotas : public ui::FormBase {
  Q_OBJECT
 public:
  alicotas();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};       // state, its name
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};  // the five rates
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  QPushButton* Command1 = nullptr;  // "Salvar"
  ui::DataGrid* Table1 = nullptr;
  db::DataControl* data1 = nullptr;
  QAction* salva = nullptr;
  QAction* novo = nullptr;
  QAction* exclui = nullptr;
  QAction* sai = nullptr;

  void Command1_Click();
  void novo_Click();
  void exclui_Click();
  void Table1_DblClick();
  void t_LostFocus(int Index);
  void m_KeyPress(int Index, int& KeyAscii);
  void m_LostFocus(int Index);

 private:
  void limpacampos();
  void excluir();
  // Shows the state t(0) names as stored, the row the save then writes
  // over (cleared boxes for a state not stored).
  void mostraestado();
  void lista();
  db::ScreenRow estado_;  // the state the boxes show, by its UF
};

}  // namespace company

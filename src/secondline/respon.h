#pragma once
// "Responsáveis por Ordem de Serviço": who was responsible for each
// workshop stage of an order on a working day, and for its valve work. The
// order (or valve batch) in hand comes from codigoselecionado as the form
// loads and is never editable. T(1) to T(12) are the stages, T(13) the
// day; the frame "Responsável Válvulas" holds T(14) to T(16) and its own
// button, which the second-line identification closes.

#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
class QLineEdit;
class QPushButton;

namespace db {
class DataControl;
}
namespace ui {
class DataGrid;
}

namespace secondline {

class respon : public ui::FormBase {
  Q_OBJECT
 public:
  respon();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // T(0) the order, T(1) "Rast. Lotes" ... T(12) "Visto Técnico", T(13)
  // "Dia"; T(14) "Formação de Lotes", T(15) "Manutenção de Valv.", T(16)
  // "Teste de Válvulas".
  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  ui::DataGrid* DBGrid1 = nullptr;  // "Lançamentos": the stage rows in hand
  ui::DataGrid* DBGrid2 = nullptr;  // the valve rows of the order
  db::DataControl* data1 = nullptr;
  db::DataControl* data2 = nullptr;
  QPushButton* salva = nullptr;     // "&Salvar" of "Responsável Válvulas"
  QPushButton* Command1 = nullptr;  // "&Salvar"
  QPushButton* Command2 = nullptr;  // "Sair desta Tela"
  QAction* salvar = nullptr;        // "Salvar", F2
  QAction* imprimi = nullptr;       // "&Imprimir", Ctrl+P
  QAction* fecha = nullptr;         // "&Fechar", F12

  void Command1_Click();
  void Command2_Click();
  void salva_Click();
  void imprimi_Click();
  void DBGrid1_DblClick();
  void DBGrid2_DblClick();

  void T_GotFocus(int Index);
  void T_KeyDown(int Index, int& KeyCode, int Shift);
  void T_KeyPress(int Index, int& KeyAscii);
  void T_LostFocus(int Index);

 private:
  // The stage row of the order and day: false when it was refused or the
  // database failed (the user was told).
  bool gravaetapas();
  // The grid's current row asked "Deseja Excluir?": true when the answer
  // was No and the row is to be copied into the boxes; Yes deletes it
  // (with the right to delete) and gives false, as does a grid without a
  // current row.
  // A deleted row leaves `tela` holding none.
  bool copialinha(ui::DataGrid* grade, db::DataControl* data, db::ScreenRow& tela);
  // The stage grid's current row into the boxes (a null stage leaves its
  // box; the day is kept), the row as loaded.
  void pegaetapas();
  // The valve grid's current row into the boxes (a null name empties its box).
  void pegavalvulas();
  db::ScreenRow etapas_;   // the stage row the boxes show, by order and day
  db::ScreenRow valvula_;  // the valve row the boxes show, by order
};

}  // namespace secondline

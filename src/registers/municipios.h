#pragma once
// The municipality picker "Selecione um Municipio": the official
// municipalities of a state; the one picked becomes municipioescolhido and
// is written into the municipality-code and city boxes of the register
// that opened the picker. "Retirar Acentos" rebuilds the accent-free
// reference names of every municipality.

#include <QPointer>

#include "platform/db/data_control.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"

class QComboBox;
class QPushButton;

namespace registers {

class municipios : public ui::FormBase {
  Q_OBJECT
 public:
  municipios();

  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

  QComboBox* cbUF = nullptr;              // the states, "35-SP"
  QPushButton* CommandXPFree2 = nullptr;  // "Listar"
  ui::DataGrid* DBGrid1 = nullptr;
  db::DataControl* data1 = nullptr;
  QPushButton* CommandXPFree1 = nullptr;  // "Selecionado"
  QPushButton* CommandXPFree3 = nullptr;  // "Retirar Acentos"

  // Lists the municipalities of the state in cbUF.
  void CommandXPFree2_Click();
  void CommandXPFree1_Click();
  void DBGrid1_DblClick();
  void CommandXPFree3_Click();

 private:
  void escolhe();

  // The form in hand when the picker loaded: the register to write into.
  QPointer<ui::FormBase> chamador_;
};

}  // namespace registers

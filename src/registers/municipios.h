#pragma once
// The municipality picker "Selecione um Municipio": the official
// municipalities filtered by name; the one picked becomes
// municipioescolhido and is written into the municipality-code and city
// boxes of the register that opened the picker.

#include <QPointer>

#include "platform/db/data_control.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"

class QLineEdit;
class QPushButton;

namespace registers {

class municipios : public ui::FormBase {
  Q_OBJECT
 public:
  municipios();

  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

  QLineEdit* Text1 = nullptr;  // part of the name to look for
  ui::DataGrid* DBGrid1 = nullptr;
  db::DataControl* data1 = nullptr;
  QPushButton* CommandXPFree1 = nullptr;  // "Selecionado"

  // Lists the municipalities whose name holds the filter's text.
  void Text1_Change();
  void CommandXPFree1_Click();
  void DBGrid1_DblClick();

 private:
  void escolhe();

  // The form in hand when the picker loaded: the register to write into.
  QPointer<ui::FormBase> chamador_;
};

}  // namespace registers

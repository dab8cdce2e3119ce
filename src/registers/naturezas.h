#pragma once
// "Cadastro de Naturezas de Operação": the natures of operation and the
// tax situations of the fiscal note form, each saved from its boxes and
// deleted with a double click on its list.

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace registers {

struct Natureza;

class naturezas : public ui::FormBase {
  Q_OBJECT
 public:
  naturezas();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  QGroupBox* gr = nullptr;
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<QCheckBox> ch{QStringLiteral("ch")};
  QPushButton* Command1 = nullptr;  // saves the nature
  ui::DataGrid* DbGrid1 = nullptr;
  db::DataControl* data2 = nullptr;  // the natures
  QGroupBox* GroupXPFree2 = nullptr;
  ui::MaskedEdit* M = nullptr;      // the rate
  QPushButton* Command2 = nullptr;  // saves the tax situation
  ui::DataGrid* DbGrid2 = nullptr;
  db::DataControl* data1 = nullptr;  // the tax situations
  QAction* sair = nullptr;

  void t_LostFocus(int Index);
  void M_KeyPress(int& KeyAscii);
  void M_LostFocus();
  void Command1_Click();
  void Command2_Click();
  void DbGrid1_DblClick();
  void DbGrid2_DblClick();

 private:
  void mostra(const Natureza& n, bool nulodesmarca);
  // The boxes take a nature looked up by its code.
  void pega(const Natureza& n);
  db::ScreenRow lido_;  // the nature the boxes show, by code and description
};

}  // namespace registers

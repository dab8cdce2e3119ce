#pragma once
// "Cadastrar Obs": the standard remarks of the fiscal notes. Opened by the
// note form, either to add and delete remarks (its Ok button enabled) or
// to pick one (Ok disabled by the opener): the clicked remark goes into
// the note form's remarks box or service description box, by the target
// the opener put in opcaoform.

#include <QPointer>

#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace registers {

class CADOB : public ui::FormBase {
  Q_OBJECT
 public:
  CADOB();

  void Form_Load() override;

  QGroupBox* CADOBS = nullptr;             // "Obs"
  QPlainTextEdit* t0 = nullptr;            // t(0), the first line of a new remark
  QPushButton* CommandXPFree20 = nullptr;  // "Ok"
  QLabel* Label1 = nullptr;                // the grid's caption
  ui::DataGrid* DataGrid1 = nullptr;       // every remark

  void CommandXPFree20_Click();
  void DataGrid1_Click();

 private:
  void lista();
  // Puts the current remark into the note form.
  void escolhe();

  QPointer<ui::FormBase> nota_;  // the note form that opened the register
};

}  // namespace registers

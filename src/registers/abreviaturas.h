#pragma once
// "Abreviaturas": the names and abbreviations of the six service kinds
// that head the price columns, saved by "Ok" with the copies of the row
// that the other catalogs read.

#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace registers {

class abreviaturas : public ui::FormBase {
  Q_OBJECT
 public:
  abreviaturas();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QGroupBox* gr = nullptr;
  // t(0), t(2) ... t(10) the kind names, t(1), t(3) ... t(11) their abbreviations.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QPushButton* CommandXPFree1 = nullptr;  // "Ok"
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  QAction* sair = nullptr;

  void t_LostFocus(int Index);
  void CommandXPFree1_Click();

 private:
  // The stored values in the boxes.
  void mostra();
  db::LoadedRow lido_;  // the row the boxes show
};

}  // namespace registers

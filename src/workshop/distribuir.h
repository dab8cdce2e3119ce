#pragma once
// "Distribuir Selos": a run of consecutive seals put on the approved units
// of the order the identification sheet has in hand, from a first seal and
// the day they were used, in typing order or by type and capacity, with
// inspections, first-level inspections and ampoules left out on request.
// The four options are kept in distrib.dap. Opened modally by the sheet.

#include "platform/db/record_set.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
}

namespace workshop {

struct OpcoesDistribuicao;

class DISTRIBUIR : public ui::FormBase {
  Q_OBJECT
 public:
  DISTRIBUIR();

  void Form_Load() override;

  void t_GotFocus(int Index);
  void t_LostFocus(int Index);
  void t_KeyPress(int Index, int& KeyAscii);
  void Check1_MouseUp();
  void Combo_Click();
  void Command1_Click(int Index);
  void CommandXPFree1_Click();

  // t(0) the order, t(1) the day the seals were used, t(2) the next seal.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QComboBox* Combo = nullptr;
  QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr;
  ui::ControlArray<QPushButton> Command1{QStringLiteral("Command1")};  // (1) "&Sair", (2) "&Colocar os Sêlos"
  QPushButton* CommandXPFree1 = nullptr;
  ui::DataGrid* table1 = nullptr;
  QAction *sair = nullptr, *conteudo = nullptr, *sobre = nullptr;

 private:
  OpcoesDistribuicao opcoes() const;
  // The order's list in the current order; `darodada` narrows it by the options.
  void mostralista(bool darodada);
  db::RecordSet lista;
};

}  // namespace workshop

#pragma once
// The liferaft register of one ship, "Vincular Balsas a Navios": the ship's
// liferafts listed, a liferaft entered or changed by its serial number, its
// service deadline ("Fazer até Dia"), and a liferaft deleted with its
// checklists and back-page lines by a double click on the list. Opened
// modally by the ship register for numeronavio and codigoselecionado, with
// the ship register's rights.

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace marine {

class Balsasemnavios : public ui::FormBase {
  Q_OBJECT
 public:
  Balsasemnavios();

  void Form_Load() override;

  QLineEdit* Text2 = nullptr;             // equipment
  QLineEdit* Text6 = nullptr;             // model
  QLineEdit* Text1 = nullptr;             // serial number
  ui::MaskedEdit* MaskedEdit1 = nullptr;  // class
  QLineEdit* Text3 = nullptr;             // capacity
  QLineEdit* Text4 = nullptr;             // date of manufacture
  QLineEdit* Text5 = nullptr;             // maker
  QPushButton* Command1 = nullptr;
  ui::ControlArray<QRadioButton> op{QStringLiteral("op")};       // 0 "Valise", 1 "Casulo"
  ui::ControlArray<QCheckBox> Check1{QStringLiteral("Check1")};  // 0 "Fazer até Dia"
  QLineEdit* Text7 = nullptr;                                    // deadline
  ui::DataGrid* table1 = nullptr;
  db::DataControl* CON = nullptr;

  void Command1_Click();
  void table1_DblClick();
  void MaskedEdit1_KeyPress(int& KeyAscii);
  void Text7_GotFocus();
  void Text7_LostFocus();

 private:
  void mostra(const db::RecordSet& rs);
  void recarrega(int balsanumero);
  db::ScreenRow tela_;  // the liferaft the boxes show, by serial number
};

}  // namespace marine

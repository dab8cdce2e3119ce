#pragma once
// "Níveis de Estoque": the register of the stock groups, the two characters
// that open every product code. A code typed lists the groups from it
// onwards and shows its description; OK saves the group; a double click
// on the list loads a group and offers to delete it with its stock items;
// the list of groups prints.

#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace db {
class DataControl;
}

namespace ui {
class DataGrid;
}

namespace purchasing {

struct Nivel;

class nivel : public ui::FormBase {
  Q_OBJECT
 public:
  nivel();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QGroupBox* gr = nullptr;
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};  // t(0) the code, t(1) the description
  QCheckBox* IMCH = nullptr;                           // "Imprimivel"
  QCheckBox* Check1 = nullptr;                         // "Para Balsas"
  QPushButton* Command1 = nullptr;                     // "OK": saves the group
  QPushButton* CommandXPFree1 = nullptr;               // "Ver Todos"
  ui::DataGrid* table1 = nullptr;
  db::DataControl* dados = nullptr;  // the groups the list shows
  QAction* salva = nullptr;
  QAction* exclui = nullptr;
  QAction* pnr = nullptr;
  QAction* sair = nullptr;

  void t_KeyPress(int Index, int& KeyAscii);
  void t_LostFocus(int Index);
  void Command1_Click();
  void IMCH_Click();
  void CommandXPFree1_Click();
  void table1_DblClick();
  void pnr_Click();

 private:
  void mostra(const Nivel& n);
  db::ScreenRow tela_;  // the group the boxes show, by its code
};

}  // namespace purchasing

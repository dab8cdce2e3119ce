#pragma once
// "Analise de Dados": the monthly due follow-up. The due list shows the
// clients whose equipment falls due for recharge in the chosen month and is
// not yet followed up, narrowed by city, district, salesman and client;
// each line's tick is the client's web flag, stored at once
// (analise_list). "Fazer Agora" rebuilds the clients' equipment register
// (analise_run). Opened by the toolbar's "Relação Anual"; it loads no
// rights of its own and writes no audit rows.

#include <QString>

#include "platform/db/data_control.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/list_view.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

namespace sales {

class Analise : public ui::FormBase {
  Q_OBJECT
 public:
  Analise();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QGroupBox* gr = nullptr;
  QComboBox* Combo1 = nullptr;  // the month
  QComboBox* Combo2 = nullptr;  // the salesman
  QComboBox* Combo3 = nullptr;  // the city
  QComboBox* Combo6 = nullptr;  // the district
  QLineEdit* Text1 = nullptr;   // a client's code or part of its name
  QLabel* Label3 = nullptr;
  QPushButton* CommandXPFree16 = nullptr;  // "Ok Processar"
  QPushButton* CommandXPFree12 = nullptr;  // "Reiniciar o mês"
  QPushButton* CommandXPFree1 = nullptr;   // "Fazer Agora"
  QPushButton* CommandXPFree4 = nullptr;   // "Colocar as Descrições"
  ui::ListView* ListView1 = nullptr;
  QCheckBox* seletranf = nullptr;  // "Marcar Tudo"
  ui::DataGrid* DataGrid1 = nullptr;  // "Ultima Analise"
  db::DataControl* Adodc2 = nullptr;  // the due list
  db::DataControl* log = nullptr;     // the runs of the analysis

  // The month chosen when the client card went to the client register.
  int mesescolhido = 0;

  void Combo3_LostFocus();
  void CommandXPFree16_Click();
  void CommandXPFree12_Click();
  void CommandXPFree1_Click();
  void CommandXPFree4_Click();
  // Fills the due list from the rows of Adodc2.
  void Enche_Grid();
  void ListView1_ItemCheck(QTreeWidgetItem* Item);
  void seletranf_Click();

 protected:
  // Esc closes the form, as in the program's other screens.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool podealterarclientes();
  bool enchendo_ = false;  // Enche_Grid ticks the lines, not the user
};

}  // namespace sales

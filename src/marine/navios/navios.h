#pragma once
// The ship register "Cadastro de Navios": the ships of the clients, each
// tied to a client, with the liferafts on it and the client's withdrawal
// orders; save, delete and clear; the search of a liferaft by its serial
// number; the hand-overs to the liferaft register and the checklist.

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class FormBuilder;
}

namespace marine {

struct CabecalhoNavio;

class Navios : public ui::FormBase {
  Q_OBJECT
 public:
  Navios();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QGroupBox* gr = nullptr;
  ui::ControlArray<QLineEdit> Text1{QStringLiteral("Text1")};  // the ship's boxes; 9 the serial to find
  QLineEdit* Text2 = nullptr;                                  // the number of the ship in hand
  QLabel* Label3 = nullptr;                                    // the client's name
  QCheckBox* ck = nullptr;                                     // "Internacional"
  QPushButton* Command1 = nullptr;
  QPushButton* CommandXPFree1 = nullptr;
  QPushButton* CommandXPFree11 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* CommandXPFree2 = nullptr;
  ui::DataGrid* Table1 = nullptr;     // ships
  ui::DataGrid* DataGrid4 = nullptr;  // rafts of the ship
  ui::DataGrid* DataGrid2 = nullptr;  // orders of the client
  db::DataControl* CON = nullptr;
  db::DataControl* balsas = nullptr;
  db::DataControl* nav2 = nullptr;

  ui::FloatingPanel* vbActiveContainer2 = nullptr;  // the raft search
  QPushButton* CommandXPFree9 = nullptr;
  ui::DataGrid* DataGrid3 = nullptr;
  db::DataControl* nav3 = nullptr;

  QAction* salvar = nullptr;
  QAction* ncad = nullptr;
  QAction* excl = nullptr;
  QAction* listaver = nullptr;
  QAction* consbals = nullptr;
  QAction* impre = nullptr;
  QAction* sair = nullptr;

  // The withdrawal order panel of the ship in hand.
  ui::FloatingPanel* vbActiveContainer1 = nullptr;
  ui::ControlArray<QLineEdit> Text4{QStringLiteral("Text4")};
  ui::MaskedEdit* M = nullptr;  // quantity
  QLabel* Label8 = nullptr;     // "Label8(0)": the client
  QLabel* Label10 = nullptr;    // the ship
  QPushButton* CommandXPFree5 = nullptr;
  QPushButton* CommandXPFree7 = nullptr;
  QPushButton* CommandXPFree10 = nullptr;
  QPushButton* CommandXPFree4 = nullptr;
  QPushButton* CommandXPFree6 = nullptr;
  QPushButton* CommandXPFree12 = nullptr;
  QPushButton* CommandXPFree3 = nullptr;  // prints the order
  QAction* ordess = nullptr;
  ui::DataGrid* DataGrid1 = nullptr;
  db::DataControl* nav1 = nullptr;

  // The period reports of ships and liferafts: the panel panrel and the
  // services report.
  QGroupBox* panrel = nullptr;
  QLabel* Label6 = nullptr;
  ui::ControlArray<QLineEdit> Text3{QStringLiteral("Text3")};  // 0 start, 1 end
  QRadioButton* efe = nullptr;
  QRadioButton* Conde = nullptr;
  QRadioButton* empres = nullptr;
  QRadioButton* loca = nullptr;
  QComboBox* Combo1 = nullptr;  // the liferaft brand
  QPushButton* Command4 = nullptr;
  QPushButton* CommandXPFree8 = nullptr;
  QPushButton* Command5 = nullptr;
  QAction* relnavper = nullptr;
  QAction* bbp = nullptr;
  QAction* EFET = nullptr;

  void relnavper_Click();
  void bbp_Click();
  void Command4_Click();
  void CommandXPFree8_Click();
  void EFET_Click();
  void CommandXPFree3_Click();

  void ordess_Click();
  void CommandXPFree5_Click();
  void CommandXPFree7_Click();
  void CommandXPFree10_Click();
  void CommandXPFree6_Click();
  void DataGrid1_DblClick();
  void DataGrid2_DblClick();
  void Text4_GotFocus(int Index);
  void Text4_LostFocus(int Index);

  void Text1_LostFocus(int Index);
  void Command1_Click();
  void CommandXPFree1_Click();
  void CommandXPFree11_Click();
  void Command3_Click();
  void Table1_Click();
  void Table1_DblClick();
  void consbals_Click();
  void CommandXPFree9_Click();
  void DataGrid3_Click();
  void Command2_Click();
  void listaver_Click();
  void impre_Click();

 private:
  // The ship list's current row; false when the list is empty.
  bool navioatual();
  // Builds the withdrawal order panel.
  void montapainelordem(ui::FormBuilder& b);
  // Builds the period reports' panel.
  void montapainelrelatorios(ui::FormBuilder& b);
  void mostrapainelrelatorios(bool navios);
  void limpapainel();
  void habilitalinhas(bool sim);
  void mostrapainel();
  void carregaordem(const CabecalhoNavio& c);
  // The number in Text4(1) was only shown on opening: the save draws it.
  bool provisorio_ = false;
  void mostranomecliente(const QString& codigo);
  // Lists the ships from number n on and shows ship n as stored.
  void mostranavio(int n);
  db::ScreenRow tela_;   // the ship the boxes show, by its number
  db::ScreenRow ordem_;  // the withdrawal order the panel's header shows, by its number
};

}  // namespace marine

#pragma once
// "Lista de Verificação": the service checklist of the liferafts of the
// ship in hand, opened from the ship register for one withdrawal order:
// the ship's liferafts, the checklists of the liferaft chosen, the
// checklist in hand (cylinders, hull work, dates, test and type flags) and
// its equipment, typed one line at a time.

#include <functional>

#include "platform/db/data_control.h"
#include "platform/db/money.h"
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
class QRadioButton;

namespace marine {

class listaequip : public ui::FormBase {
  Q_OBJECT
 public:
  listaequip();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QGroupBox* gr = nullptr;
  QLineEdit* Text1 = nullptr;  // the withdrawal order
  ui::DataGrid* Table2 = nullptr;
  ui::DataGrid* Table4 = nullptr;
  ui::DataGrid* Table3 = nullptr;
  ui::DataGrid* Table1 = nullptr;
  db::DataControl* conn = nullptr;   // the liferafts of the ship
  db::DataControl* Data2 = nullptr;  // the checklists of the liferaft
  db::DataControl* Data1 = nullptr;  // the equipment of the checklist in hand
  db::DataControl* Data4 = nullptr;  // the materials of the picker
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};
  ui::ControlArray<QCheckBox> Check3D1{QStringLiteral("Check3D1")};  // hull work
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};
  QCheckBox* Check3D5 = nullptr;  // "Teste EG"
  QCheckBox* Check3D2 = nullptr;  // "Teste de PT Realizado"
  QCheckBox* Check3 = nullptr;    // "CP"
  QCheckBox* Check2 = nullptr;    // "PAN"
  QCheckBox* Check1 = nullptr;    // "Teste Turco"
  QCheckBox* Encerra = nullptr;   // "Encerrada"
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;  // "Baixar Agora"
  QPushButton* Command8 = nullptr;  // "Encerrar"
  QPushButton* CommandXPFree1 = nullptr;
  QPushButton* CommandXPFree2 = nullptr;
  QPushButton* CommandXPFree6 = nullptr;
  QGroupBox* panserv = nullptr;             // the materials picker
  QGroupBox* vbActiveContainer1 = nullptr;  // the invoice search
  QLineEdit* Text2 = nullptr;               // an invoice header id
  QPushButton* CommandXPFree7 = nullptr;
  QPushButton* Command1 = nullptr;        // "&Verso"
  QPushButton* Command6 = nullptr;        // "Imprimir Certificado"
  QPushButton* Command7 = nullptr;        // "Devoluçoes"
  QPushButton* Command9 = nullptr;        // one invoice for all rafts
  QPushButton* CommandXPFree5 = nullptr;  // one invoice per raft
  QPushButton* CommandXPFree3 = nullptr;  // "Eg/Pan/CP"
  QPushButton* CommandXPFree4 = nullptr;  // "PT"
  QAction* salvar = nullptr;
  QAction* nconform = nullptr;
  QAction* consinv = nullptr;
  QAction* impre = nullptr;
  QAction* verso = nullptr;
  QAction* pt = nullptr;
  QAction* pan = nullptr;
  QAction* invoic = nullptr;
  QAction* sair = nullptr;

  void Table2_DblClick();
  void Table4_DblClick();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command8_Click();
  void baixaragora1();
  void CommandXPFree1_Click();
  void CommandXPFree2_Click();
  void CommandXPFree7_Click();
  void Command1_Click();
  void consinv_Click();
  void Table1_DblClick();
  void Table3_DblClick();
  void t_GotFocus(int Index);
  void t_LostFocus(int Index);
  void Table3_KeyUp(int& KeyCode, int Shift);

  // Invoices (listaequip_invoices.cpp).
  void Command9_Click();
  void CommandXPFree5_Click();
  void invoic_Click();
  // Test sheets and non-conformities.
  void pan_Click();
  void pt_Click();
  void nconform_Click();
  // Prints (listaequip_prints.cpp).
  void impre_Click();
  void Command6_Click();
  void Command7_Click();
  void montarel();
  void verso_Click();

 private:
  void listabalsas();
  void listalistas();
  void listaequipamentos(const QString& codigo = {});
  void limpaentrada();
  void mostralista(const db::RecordSet& rs);
  void procuralinha(const QString& codigo);
  void marca(QRadioButton* opcao, bool ligada);
  bool listaatual();
  bool emiteinvoice();
  void perguntainvoice();

  db::Money unitario_;   // unit price of the material in hand
  QString ingles_;       // English description of the material in hand
  db::ScreenRow tela_;   // the checklist the panel shows, by ship, raft and order
  db::ScreenRow linha_;  // the equipment line the entry row shows, by its checklist and code
  // The raft whose checklists the lists grid shows: the raft in hand, which
  // an invoice opened from here leaves as it was.
  int balsalistada_ = 0;
};

}  // namespace marine

#pragma once
// "Relatório de Teste de Componentes": the pressure-test reports of hoses
// and components, a header per report code and its item lines, the hoses
// of a service order added in one step, and the report's print.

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
class QPlainTextEdit;
class QPushButton;

namespace workshop {

class mang : public ui::FormBase {
  Q_OBJECT
 public:
  mang();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  QGroupBox* gr = nullptr;
  // t(9) title, t(0) code, t(1) date, t(2) order, t(3)/t(4) client code and
  // name, t(5) quantity, t(6) description, t(11) asset, t(10) diameter,
  // t(13) line remarks.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QPlainTextEdit* t8 = nullptr;                             // t(8) "Ref..:"
  QPlainTextEdit* t7 = nullptr;                             // t(7) "Obs:"
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};  // Comp., P.Teste
  QCheckBox* CH = nullptr;
  QPushButton* sal = nullptr;
  QPushButton* CommandXPFree1 = nullptr;
  QGroupBox* Equipamentos = nullptr;
  ui::DataGrid* table1 = nullptr;
  db::DataControl* dat2 = nullptr;  // the lines of the code in hand
  QAction* salva = nullptr;
  QAction* esclui = nullptr;
  QAction* novo = nullptr;
  QAction* impr = nullptr;
  QAction* sair = nullptr;

  void t_GotFocus(int Index);
  void t_LostFocus(int Index);
  void m_KeyPress(int Index, int& KeyAscii);
  void salva_Click();
  // The header saved as "&Salvar" saves it: false when the database failed
  // (told); a refusal of the form's own or a conflict left on the screen
  // is no failure.
  bool salvacabecalho();
  void esclui_Click();
  void novo_Click();
  void impr_Click();
  void sal_Click();
  void CommandXPFree1_Click();
  void table1_Click();

  // The code the form proposed for a new report, until a report is saved
  // under it or another code is chosen.
  QString codigoproposto;

 private:
  void padroes();
  void mostralinhas();
  // The header of the code in the Código box into the boxes, or the
  // defaults of a new report under it.
  void mostracabecalho();
  db::ScreenRow tela_;  // the header the boxes show, by its code
};

}  // namespace workshop

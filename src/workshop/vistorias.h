#pragma once
// "Inspeções e Ensaios": the inspection header of a main-line service
// order and the tests of its components, entered field by field; leaving
// the responsible box saves the header, leaving "Resp." writes the test.

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace workshop {

class inspecoes : public ui::FormBase {
  Q_OBJECT
 public:
  inspecoes();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QGroupBox* gr = nullptr;        // the header, t(0) to t(6)
  QGroupBox* Frame3D1 = nullptr;  // the component entry
  QGroupBox* Frame3D2 = nullptr;  // the order's component tests
  // t(0) to t(6): the header; t(7) to t(10): the component test.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QComboBox* c1 = nullptr;  // the component
  QComboBox* c = nullptr;   // the test pressure
  // Ch(0): visual inspection passed; Ch(1): approved.
  ui::ControlArray<QCheckBox> Ch{QStringLiteral("Ch")};
  ui::DataGrid* table1 = nullptr;  // the component tests, over data2
  ui::FloatingPanel* Pan1 = nullptr;
  ui::DataGrid* table3 = nullptr;  // the order's equipment, over data4
  ui::FloatingPanel* PAN = nullptr;
  ui::DataGrid* table2 = nullptr;  // the main-line orders, over data1
  db::DataControl* data1 = nullptr;
  db::DataControl* data2 = nullptr;
  db::DataControl* data4 = nullptr;
  QAction* salvar = nullptr;
  QAction* excluir = nullptr;
  QAction* imprimir = nullptr;
  QAction* fechar = nullptr;

  void t_LostFocus(int Index);
  void c1_LostFocus();
  void c_LostFocus();
  void table1_DblClick();
  void table2_DblClick();
  void table3_DblClick();
  void salvar_Click();
  void excluir_Click();
  void imprimir_Click();

 private:
  void consulta();
  void gravacomponente();
  void limpacomponente();
  // The test the list stands on into the entry.
  void mostracomponente();
  db::ScreenRow cabecalho_;  // the header the boxes show, by its order
  db::ScreenRow ensaio_;     // the test the entry shows, by order, component and cylinder
};

}  // namespace workshop

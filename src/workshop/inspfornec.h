#pragma once
// "Fornecedores": the receiving inspection of the components of a
// supplier's purchase note, its header and one row per component type with
// the sampling verdict, and its prints for one note or a period.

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
class QLineEdit;
class QRadioButton;

namespace workshop {

class inspfornec : public ui::FormBase {
  Q_OBJECT
 public:
  inspfornec();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QGroupBox* gr = nullptr;
  // Header: t(0) note, t(4) supplier code, t(1) issue, t(2) receipt, t(14)
  // inspection day, t(3) inspector, t(5) name, t(11) batch, t(6) address.
  // Component: t(7) burst pressure, t(8) dimensional, t(9) certificate,
  // t(10) responsible.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  // M(0) the batch quantity (hidden), M(1) sample size, M(2) approved.
  ui::ControlArray<ui::MaskedEdit> M{QStringLiteral("M")};
  QComboBox* c1 = nullptr;                               // component
  QComboBox* c = nullptr;                                // test pressure
  ui::ControlArray<QCheckBox> ch{QStringLiteral("ch")};  // ch(0) result, ch(1) visual
  ui::ControlArray<QRadioButton> OP{QStringLiteral("OP")};
  ui::DataGrid* DBGrid1 = nullptr;
  ui::DataGrid* DBGrid2 = nullptr;
  ui::FloatingPanel* pan = nullptr;
  ui::DataGrid* TABLE2 = nullptr;
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  db::DataControl* DATA1 = nullptr;
  db::DataControl* DATA2 = nullptr;
  db::DataControl* DATA3 = nullptr;
  QAction* salvar = nullptr;
  QAction* excluir = nullptr;
  QAction* imprimir = nullptr;
  QAction* porper = nullptr;
  QAction* fechar = nullptr;

  void t_LostFocus(int Index);
  void M_KeyPress(int Index, int& KeyAscii);
  void c1_LostFocus();
  void c_LostFocus();
  void M2_LostFocus();
  void TABLE2_DblClick();
  void DBGrid2_Click();
  void salvar_Click();
  void excluir_Click();
  void imprimir_Click();
  void porper_Click();

 private:
  void buscanota();
  void gravacomponente();
  void mostracomponentes();
  db::ScreenRow tela_;  // the header the boxes show, by note and supplier
};

}  // namespace workshop

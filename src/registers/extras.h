#pragma once
// "Cadastro de Serviços" of the extra services: the extra services with
// their prices and cost, listed, loaded by code, saved and deleted, and
// the panel that assigns them products as components.

#include <QString>

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace registers {

struct FichaExtra;

class extras : public ui::FormBase {
  Q_OBJECT
 public:
  extras();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QGroupBox* gr = nullptr;
  ui::ControlArray<QLabel> L{QStringLiteral("L")};
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};       // code, description, English description, NCM
  ui::ControlArray<ui::MaskedEdit> M{QStringLiteral("M")};  // three prices, profit, cost
  QCheckBox* ch1 = nullptr;                                 // "Pagar Comissão"
  QCheckBox* ch2 = nullptr;                                 // "Desc. Autorizado"
  QCheckBox* Check1 = nullptr;                              // "Disponivel na Internet"
  QPushButton* CommandXPFree1 = nullptr;                    // "Ok"
  QGroupBox* GroupXPFree2 = nullptr;
  ui::DataGrid* table1 = nullptr;  // the extra services
  ui::FloatingPanel* pan = nullptr;
  ui::DataGrid* table2 = nullptr;  // the components of the code
  ui::DataGrid* table3 = nullptr;  // the products
  ui::ControlArray<QRadioButton> op{QStringLiteral("op")};
  ui::ControlArray<QRadioButton> opv{QStringLiteral("opv")};  // "Recarga", "Teste"
  db::DataControl* data1 = nullptr;
  db::DataControl* dat0 = nullptr;
  db::DataControl* data4 = nullptr;
  QAction* salva = nullptr;
  QAction* atcomp = nullptr;
  QAction* sai = nullptr;

  void t_KeyPress(int Index, int& KeyAscii);
  void t_LostFocus(int Index);
  void M_KeyPress(int Index, int& KeyAscii);
  void L_DblClick(int Index);
  void salva_Click();
  void table1_DblClick();
  void atcomp_Click();
  void table3_DblClick();
  void table2_DblClick();

  // The code whose components the panel shows.
  const QString& codigopainel() const { return codigopainel_; }

 private:
  void mostra(const FichaExtra& ficha);
  void lista();

  QString codigopainel_;
  db::ScreenRow tela_;  // the extra service the boxes show, by its code
};

}  // namespace registers

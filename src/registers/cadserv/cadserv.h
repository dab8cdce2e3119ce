#pragma once
// The services register "Cadastro de Serviços": the price list of services
// typed in a rapid-entry loop (a code loads its service, leaving the stock
// reference code saves it), the list of every service with its prices
// edited in place, picking and deleting a service, the composition of a
// service in products and extra services, the cost recalculation, and the
// copies of the list into mestre3 and ORCAMENTOS when the screen closes.

#include <QString>
#include <optional>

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
class QListWidget;
class QPushButton;
class QRadioButton;

namespace registers {

struct FichaServico;

class cadserv : public ui::FormBase {
  Q_OBJECT
 public:
  cadserv();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  // The entry fields, in the frame gr.
  QGroupBox* gr = nullptr;
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};         // t(0) code ... t(6) stock reference
  ui::ControlArray<ui::MaskedEdit> M{QStringLiteral("M")};    // M(0) to M(15): numbers
  ui::ControlArray<QLabel> L{QStringLiteral("L")};            // captions; L(0) "Código"
  ui::ControlArray<QLabel> Label1{QStringLiteral("Label1")};  // the six kind names over the prices
  QComboBox* c1 = nullptr;                                    // unit
  QComboBox* C = nullptr;                                     // type
  QCheckBox* CH = nullptr;                                    // not to be inspected
  QCheckBox* ch1 = nullptr;                                   // commission
  QCheckBox* ch2 = nullptr;                                   // discount
  QCheckBox* Check1 = nullptr;                                // on the portal
  QPushButton* CommandXPFree1 = nullptr;                      // "?": saves

  // The list of services.
  ui::DataGrid* table1 = nullptr;
  db::DataControl* data2 = nullptr;  // the services
  db::DataControl* data4 = nullptr;  // the composition's source list; a deletion's sales check
  db::DataControl* dat0 = nullptr;   // the composition of the service in t(0)

  // The pop-up list.
  ui::FloatingPanel* PN = nullptr;
  QListWidget* LI = nullptr;

  // The composition panel.
  ui::FloatingPanel* pan = nullptr;
  ui::DataGrid* table2 = nullptr;                             // the components
  ui::DataGrid* table3 = nullptr;                             // the source list
  QLineEdit* Text1 = nullptr;                                 // search
  ui::ControlArray<QRadioButton> op{QStringLiteral("op")};    // op(1) "Produtos", op(0) "Extras"
  ui::ControlArray<QRadioButton> opv{QStringLiteral("opv")};  // opv(0) "Recarga", opv(1) "Teste"

  QAction* atuar = nullptr;
  QAction* exclui = nullptr;
  QAction* servic = nullptr;
  QAction* salva = nullptr;
  QAction* sai = nullptr;

  // Fields.
  void t_KeyPress(int Index, int& KeyAscii);
  void t_GotFocus(int Index);
  void t_LostFocus(int Index);
  void M_KeyPress(int Index, int& KeyAscii);
  void C_KeyPress(int& KeyAscii);
  void c1_KeyPress(int& KeyAscii);
  void CH_Click();
  void L_DblClick(int Index);
  void LI_DblClick();
  // Loads the service of the code in t(0).
  void carregaservico();
  // The save of the menu, the button and the reference code.
  void salva_Click();

  // The list.
  void table1_DblClick();
  void table1_KeyPress(int& KeyAscii);
  void atuar_Click();

  // The composition.
  void servic_Click();
  void op_Click(int Index);
  void Text1_Change();
  void table3_DblClick();  // adds the picked row
  void table2_KeyPress(int& KeyAscii);
  void table2_DblClick();  // deletes the component

 private:
  db::ScreenRow tela_;  // the service the form shows
  bool tiposvaziosavisado_ = false;  // the empty kinds were told since the load
  FichaServico ficha() const;
  void mostra(const FichaServico& ficha);
  void limpacampos();
  // The type box's list: the services' types, then "FM200" when asked.
  void listatipos(bool fm200);
  // Every service, or the one of the code; the first heading "Código"
  // (opening) or "Codigo" (after a load or a save).
  void mostralista(bool acentuado, const std::optional<QString>& codigo = std::nullopt);
  // The components of the code, in the lower grid.
  void listacomponentes(const QString& codigo);
  void fonte(bool extras);
};

}  // namespace registers

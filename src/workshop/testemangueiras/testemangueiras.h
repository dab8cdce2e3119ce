#pragma once
// The hose test form: one service order's hose tests under NBR 12779. The
// order comes in through t(0) or the pre-launch box t(8) (looked up or
// started), its tests list in table1; a test is typed box by box with the
// checks of each field, saved by order and identification, loaded from the
// grid and deleted there; the pre-launch adds an order's hoses at once, a
// previous order's or a previous seal's test is copied into the boxes; the
// order prints its report, its rejected hoses and barcode labels, and goes
// to the parts form in hose mode or to the portal transfer. The form writes
// no audit rows.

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
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace workshop {

struct TesteMangueira;

class testemangueiras : public ui::FormBase {
  Q_OBJECT
 public:
  testemangueiras();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QGroupBox* gr = nullptr;
  QGroupBox* Frame2 = nullptr;  // "O.S Anterior"
  QLineEdit* Text1 = nullptr;
  QPushButton* Command1 = nullptr;
  ui::DataGrid* DataGrid1 = nullptr;
  QGroupBox* Frame1 = nullptr;  // "Pre-Lançamento"
  QPushButton* CommandXPFree1 = nullptr;
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};
  QComboBox* Combo1 = nullptr;
  QComboBox* Combo2 = nullptr;
  ui::ControlArray<QGroupBox> Frame3D1{QStringLiteral("Frame3D1")};
  ui::ControlArray<QRadioButton> Option3D1{QStringLiteral("Option3D1")};
  QCheckBox* Check3D1 = nullptr;
  QCheckBox* Check3D2 = nullptr;
  QCheckBox* Check3D3 = nullptr;
  QGroupBox* Frame3D2 = nullptr;          // "Observações"
  QPushButton* Command2 = nullptr;        // "Salvar"
  QPushButton* CommandXPFree2 = nullptr;  // "Transferir p Orbelia"
  QGroupBox* Panel3D1 = nullptr;
  ui::DataGrid* table1 = nullptr;
  ui::FloatingPanel* Panel3D7 = nullptr;  // the hose services picker
  ui::DataGrid* TAB3 = nullptr;
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};
  ui::FloatingPanel* panX1 = nullptr;  // the orders picker
  ui::DataGrid* table4 = nullptr;
  ui::ControlArray<QRadioButton> Option2{QStringLiteral("Option2")};

  db::DataControl* data1 = nullptr;      // ORDEM: the order in hand, or the client's orders
  db::DataControl* data2 = nullptr;      // the order's tests
  db::DataControl* data3 = nullptr;      // the previous order's tests
  db::DataControl* materiais = nullptr;  // the hose services
  db::DataControl* andamet = nullptr;    // the order's progress row

  QAction* salvar = nullptr;
  QAction* excliesta = nullptr;
  QAction* lampec = nullptr;
  QAction* imprimi = nullptr;
  QAction* codatua = nullptr;
  QAction* barra = nullptr;
  QAction* repromg = nullptr;
  QAction* sair = nullptr;

  // The opening and the order's lists.
  void Command1_Click();
  void DataGrid1_Click();
  void CommandXPFree1_Click();
  void CommandXPFree2_Click();
  void excliesta_Click();
  // One test: save, load and delete, and the rules of the choices.
  void salvar_Click();
  void table1_DblClick();
  void Check3D3_Click();
  void Option3D1_Click(int Index);
  // The fields as typed.
  void t_KeyPress(int Index, int& KeyAscii);
  void t_GotFocus(int Index);
  void t_LostFocus(int Index);
  void m_KeyPress(int Index, int& KeyAscii);
  void m_LostFocus(int Index);
  void Combo1_LostFocus();
  // The prints, the parts and the pickers.
  void imprimi_Click();
  void repromg_Click();
  void codatua_Click();
  void barra_Click();
  void lampec_Click();
  void Option1_Click(int Index);
  void TAB3_DblClick();
  void TAB3_KeyDown(int& KeyCode, int Shift);
  void Option2_Click(int Index);
  void table4_DblClick();
  void table4_KeyDown(int& KeyCode, int Shift);

  // The default choices of a new hose.
  void padroes();

 private:
  void montacampos();
  void montaescolhas();
  void montapaineis();
  // The test's boxes from a stored row, in column order, so the rules of
  // the choices run as they change; a null type leaves the type list.
  void mostra(const TesteMangueira& teste, bool tiponulo);
  // The current row of a data control into the boxes; false without one.
  bool copia(db::DataControl& origem);
  // The test in hand as its boxes hold it; nothing when a number box holds
  // no number.
  bool lecampos(TesteMangueira& teste) const;
  // Every empty text box t(0) to t(14) gets one blank and every empty
  // masked box m(0) to m(9) "0".
  void preencheembranco();
  void listatestes(const QString& osnumero);
  void servico(int Index);
  void ordem(int Index);
  void listaservicos(const QString& codigo);
  void listaordens();
  void escolheservico(bool duplo);
  void escolheordem();
  bool temtesteatual();
  void imprimeetiquetas(const QString& formula);
  bool podeimprimir() const;
  // The test the boxes stand for: its order and identification.
  QString chave() const;
  db::ScreenRow tela_;  // the order's test the boxes show, by chave()
};

}  // namespace workshop

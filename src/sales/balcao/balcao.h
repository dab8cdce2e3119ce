#pragma once
// "Pedidos de Balcão": a sale at the counter to a walk-in client, paid at
// once in cash or by cheque. The client header, the item row over the grid
// of the sale's lines, the tab of units brought for exchange and the tab of
// payment conditions and commands; floating panels price a service by its
// kinds of work, an extra service by one of its prices, and open a sale by
// its code. The rows are written by the counter-sale record code.

#include <optional>

#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/masked_edit.h"
#include "registers/register_values.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace db {
class DataControl;
}
namespace ui {
class ClockTimer;
class DataGrid;
class FloatingPanel;
}  // namespace ui

namespace sales {

class balcao : public ui::FormBase {
  Q_OBJECT
 public:
  balcao();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // Menus and the frame (balcao.cpp).
  void Novo_Click();
  void SSTab1_Click();
  void Label1_Click(int Index);
  void ip_Click();
  void sa_Click();
  void consult_Click();

  // Header entry (balcao_header.cpp).
  void t_GotFocus(int Index);
  void t_KeyDown(int Index, int& KeyCode, int Shift);
  void t_KeyPress(int Index, int& KeyAscii);
  void t_LostFocus(int Index);

  // Units brought for exchange (balcao_equipment.cpp).
  void C_KeyPress(int Index, int& KeyAscii);
  void C_LostFocus(int Index);

  // Amount boxes, line writer, grid and total (balcao_lines.cpp).
  void M_GotFocus(int Index);
  void M_KeyDown(int Index, int& KeyCode, int Shift);
  void M_KeyPress(int Index, int& KeyAscii);
  void M_LostFocus(int Index);
  void DBGrid1_DblClick();
  void Timer1_Timer();

  // Item lookup and the pricing panels (balcao_lookup.cpp).
  void t1_GotFocus(int Index);
  void t1_KeyPress(int Index, int& KeyAscii);
  void t1_LostFocus(int Index);
  void ch0_Click();
  void ch1_Click();
  void ch2_Click();
  void CH3_Click();
  void CH4_Click();
  void ch5_Click();
  void CH6_Click();
  void OK_Click();
  void c1_Click();
  void C2_Click();
  void c3_Click();
  void Check3D1_Click();
  void Command3D1_Click();

  // Commands: save, print, browse, conditions, close; the code panel (balcao_save.cpp).
  void cmd_Click(int Index);
  void cmd_KeyPress(int Index, int& KeyAscii);
  void CommandXPFree1_Click();
  void CommandXPFree2_Click();
  void Text1_KeyPress(int& KeyAscii);

  // Closing into a cash register (balcao_close.cpp).
  void salv_Click();
  void Combo1_Click();
  void Combo1_KeyPress(int& KeyAscii);
  void Check1_Click();
  void Check2_Click();
  void op1_Click(int Index);

  // Reports and the work order (balcao_reports.cpp).
  void pf_Click();
  void pv_Click();
  void ficha_Click();
  void ma_Click();
  void fisc_Click();
  void relatgeral_Click();
  void Movidia_Click();
  void Command1_Click();

  // Controls, named as the screen names them.
  QGroupBox* gr = nullptr;
  QGroupBox *GroupXPFree3 = nullptr, *GroupXPFree2 = nullptr, *GroupXPFree5 = nullptr, *GroupXPFree1 = nullptr,
            *GroupXPFree6 = nullptr, *GroupXPFree4 = nullptr;
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<QLineEdit> t1{QStringLiteral("t1")};
  ui::ControlArray<ui::MaskedEdit> M{QStringLiteral("M")};
  ui::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
  ui::ControlArray<QRadioButton> op1{QStringLiteral("op1")};
  ui::ControlArray<QPushButton> cmd{QStringLiteral("cmd")};
  ui::ControlArray<QComboBox> C{QStringLiteral("C")};
  ui::ControlArray<QLabel> L3{QStringLiteral("L3")};
  QTabWidget* SSTab1 = nullptr;
  QComboBox* Combo1 = nullptr;
  QCheckBox *Check1 = nullptr, *Check2 = nullptr;
  QLabel* TOTAL = nullptr;
  QPushButton *Command1 = nullptr, *CommandXPFree1 = nullptr, *CommandXPFree2 = nullptr;
  ui::DataGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr;
  db::DataControl* dados0 = nullptr;  // dados(0): the sale's lines
  db::DataControl* dados4 = nullptr;  // dados(4): the units of an order
  ui::FloatingPanel *Panserv = nullptr, *Panserv1 = nullptr, *vbActiveContainer1 = nullptr;
  QCheckBox *Ch0 = nullptr, *Ch1 = nullptr, *Ch2 = nullptr, *Ch3 = nullptr, *Ch4 = nullptr, *Ch5 = nullptr, *Ch6 = nullptr;
  QPushButton* OK = nullptr;
  QCheckBox *c1 = nullptr, *c2 = nullptr, *c3 = nullptr, *Check3D1 = nullptr;
  QPushButton* Command3d1 = nullptr;
  QLineEdit* Text1 = nullptr;
  ui::ClockTimer* Timer1 = nullptr;
  QAction *salv = nullptr, *novo = nullptr, *ip = nullptr, *consult = nullptr, *pf = nullptr, *pv = nullptr, *ficha = nullptr,
          *ma = nullptr, *fisc = nullptr, *relatgeral = nullptr, *Movidia = nullptr, *sa = nullptr;

 private:
  // The sale's lines into the grid: those of the code's leading number.
  void mostralinhas(qint64 venda);
  // The whole form cleared, keeping the texts of the boxes named.
  void limpamantendo(std::initializer_list<int> caixas);
  void carregavenda();
  void buscacliente();
  // The service panel for the service left in rsservicos, the price panel
  // or the price of the extra service found.
  void abreservico();
  void precoextra();
  // The extra service the code names, as achaextra found it.
  std::optional<registers::ServicoExtra> servicoextra;
  bool achaservico(const QString& codigo);
  bool achaextra(const QString& codigo);
  void verifica(int servico, int coluna);
  // A service box's click: its kind in or out of the marking.
  void marca(QCheckBox* caixa, int servico, int coluna);
  // The header save of cmd(1): false when it refused or failed.
  bool gravacabecalho();
  void ocupado(bool sim);
  void listaordem();
  void salvaunidade();
  int saldoempresa_ = 0;
  db::ScreenRow tela_;  // the sale the boxes show, by its code
};

}  // namespace sales

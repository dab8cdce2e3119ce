#pragma once
// The order form of the second production line, "Pedidos": one order of
// one post at a time. The post code loads the post, its salesman and its
// next or picked order; the entry row posts lines with the stock they
// move; the grids show the order's lines and the post's stock, and the
// total follows the lines.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "secondline/route_closing_record.h"
#include "secondline/route_item_record.h"
#include "secondline/route_order_record.h"
#include "secondline/route_reports_record.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace db {
class DataControl;
}
namespace ui {
class DataGrid;
class FormBuilder;
}  // namespace ui

namespace secondline {

// The setting "Lançar o Pedidos dos Postos no Caixa": the posts' orders and
// the commissions paid go to the cash book.
inline constexpr int kPedidosNoCaixa = 35;
// A notice of the order form, under the program's title.
void aviso(const QString& texto);

class avulso1 : public ui::FormBase {
  Q_OBJECT
 public:
  avulso1();
  ~avulso1() override;

  // Header: t(0) post, t(5) name, t(6) address, t(11) remarks, t(18)
  // salesman; the cheque row: t(1) number, t(2) current account, t(3) good
  // for, t(4) bank.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  // Entry row: t1(0) code, t1(1) quantity, t1(2) description.
  ui::ControlArray<QLineEdit> t1{QStringLiteral("t1")};
  // M(0) unit, M(1) subtotal, M(2) arrears, M(3) average, M(4) money owed,
  // M(5) and M(11) P 1 and P 2 pieces owed, M(6) paid today,
  // M(7) commission, M(8) and M(10) lent P1 and P2, M(9) discount, M(12)
  // line discount %, M(13) cheque value, M(14) list price.
  ui::ControlArray<QLineEdit> M{QStringLiteral("M")};
  ui::ControlArray<QCheckBox> ck{QStringLiteral("ck")};
  ui::ControlArray<QPushButton> MV{QStringLiteral("MV")};
  ui::ControlArray<QRadioButton> opt{QStringLiteral("opt")};
  QLabel* lb = nullptr;
  QCheckBox* FEC = nullptr;
  QListWidget* lis = nullptr;
  QListWidget* List2 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* desconto = nullptr;
  QLineEdit* TOTAL = nullptr;
  QPushButton* novi = nullptr;
  // The frame of the order's lines, "Itens Lançados".
  QGroupBox* Panel3D1 = nullptr;
  // The movement-type panel, shown for a service, and its "ok".
  QGroupBox* panserv = nullptr;
  QPushButton* OK = nullptr;
  // The extra-service price panel: the three prices, "Zerar" and "ok".
  QGroupBox* panserv1 = nullptr;
  QCheckBox* c1 = nullptr;
  QCheckBox* C2 = nullptr;
  QCheckBox* c3 = nullptr;
  QCheckBox* Check3D1 = nullptr;
  ui::ControlArray<QPushButton> command1{QStringLiteral("command1")};
  ui::DataGrid* table1 = nullptr;
  ui::DataGrid* DbGrid2 = nullptr;
  // The payment boxes: the balance a cash posting adds to, the open
  // registers, and the cheques of the post with their own save.
  QCheckBox* Check1 = nullptr;
  QCheckBox* Check2 = nullptr;
  QComboBox* Combo1 = nullptr;
  QCheckBox* ch = nullptr;
  QPushButton* cmdc = nullptr;
  ui::DataGrid* dbgrid1 = nullptr;
  // The options menu.
  QAction* confg = nullptr;
  QAction* salv = nullptr;
  QAction* excl = nullptr;
  QAction* condic = nullptr;
  QAction* prie = nullptr;
  QAction* sa = nullptr;
  // The help menu: "Conteúdo" has no action here; the About item.
  QAction* conteudo = nullptr;
  QAction* tarvo = nullptr;
  // The report items: commissions, billing by period, visits and summary.
  QAction* Impri = nullptr;
  QAction* comisprod = nullptr;
  QAction* todos = nullptr;
  QAction* aprazo = nullptr;
  QAction* period = nullptr;
  QAction* aprozaa = nullptr;
  QAction* fatuve = nullptr;
  QAction* fatureg = nullptr;
  QAction* fatcliper = nullptr;
  QAction* nvisi = nullptr;
  QAction* reca = nullptr;
  QAction* relmov = nullptr;
  QAction* resper = nullptr;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // Loads the post of t(0) and the order the mode and number settle on; a
  // new order starts empty unless `recomeca` is false and it is the order
  // in hand (leaving the post box does not start that order again).
  void procli(bool recomeca = true);
  void CARREGARCLIENTEAVULSO();
  void novi_Click();
  void MV_Click(int Index);
  void lis_DblClick();
  void List2_Click();
  void t_LostFocus(int Index);
  void M_LostFocus(int Index);
  void Table1_DblClick();
  // The entry row: the item code's look-ups, the shortcut lists, the
  // description check and the keys.
  void t1_LostFocus(int Index);
  void t1_KeyPress(int Index, int& KeyAscii);
  void t_GotFocus(int Index);
  // The movement-type panel.
  void Ok_Click();
  void opt_Click(int Index);
  void opt_KeyPress(int Index, int& KeyAscii);
  // The extra-service price panel.
  void c_Click(QCheckBox* caixa);
  void Check3D1_Click();
  void command1_Click(int Index);
  // The order total, recounted when etapa asks for it.
  void Timer1_Timer();
  // The commands of the options menu: 0 the printer (pointer only), 1
  // recount, 2 the commission report per salesman, 3 cancel the closed
  // order, 4 close, 5 the remarks box.
  void cmd_click(int Index);
  // Saves the order in hand and, as a rule, closes it.
  void salvartudo();
  void FEC_Click();
  void ck_Click(int Index);
  void Check1_Click();
  void Check2_Click();
  void cmdc_Click();
  // Prints the order's saved lines as a sales order ("pvenda").
  void prie_Click();
  void tarvo_Click();
  // A control dragged onto the lines' frame moves to the drop point (in
  // the frame's coordinates).
  void Panel3D1_DragDrop(QWidget* Source, int X, int Y);
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The type of a drag that carries a control of the form by its name.
  static QString tipoarraste();
  // The commission reports per product and of every open commission.
  void comisprod_Click();
  void todos_Click();
  // The billing reports of a period, and the visit, movement and summary reports.
  void faturamento(Faturamento f);
  void visita(Visita v);

  // The order code of the post, year and number in hand.
  QString codigo() const;
  QString numerodopedido() const;

  // What the item code's look-up found: a service or a material (an extra
  // service keeps both), and whether the item pays commission (marcador)
  // and may be discounted (encontrado).
  bool itemservico = false, itemproduto = false;
  bool marcador = false, encontrado = false;

 private:
  void limpacabecalho();
  // The header's boxes from a header read.
  void mostracabecalho(const CabecalhoPedido& cab);
  void mostralinhas(bool salvo);
  void mostraestoque();
  QString tipoescolhido() const;
  void postalinha();
  void procuracodigo();
  bool abrelista(int atalho, Catalogo catalogo, const QString& vazia, const QString& lista);
  void carregataxas(const std::optional<Vendedor>& v);
  void montapagamento(ui::FormBuilder& b, QVBoxLayout* raiz);
  void carregacaixas();
  void mostracheques();
  void montarelatorios(QMenu* opc);
  void comissaoporvendedor();
  // The order's cash posting: brings the book to the value it is given
  // (finance::acertacaixa); its notice kept in `aviso` to be told once
  // nothing is held.
  PostaCaixa postador(QString& aviso) const;

  // The salesman's commission rates, replaced by a product-salesman row's.
  TaxasVendedor taxas_;

  std::unique_ptr<db::DataControl> orcam1, data2, cheque;
  std::optional<Posto> posto_;
  db::ScreenRow tela_;      // the work header the boxes show, by the order code
  QStringList rsauxiliar_;  // the posts of the saved headers, for "<=" and "=>"
  int auxiliar_ = -1;
};

}  // namespace secondline

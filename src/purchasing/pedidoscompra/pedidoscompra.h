#pragma once
// "Pedidos de Compra": purchase orders to suppliers. The spine of the form,
// its opening, numbering and moving between orders (pedidoscompra.cpp);
// the field entry, the order load, the product lookup and the supplier
// panel (pedidoscompra_entry.cpp); the save, the item line, the totals,
// the print and the deletion (pedidoscompra_save.cpp). The rules and the
// SQL are the order's record code (purchase_order_record.h).
//
// The form reads orders without any company condition and leaves the
// program's company filter as it finds it. Its timer takes the totals
// request of this form alone (pedetotais).

#include <utility>

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "purchasing/purchase_order_record.h"

class QAction;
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
class MaskedEdit;
}  // namespace ui

namespace purchasing {

class pedidoscompra : public ui::FormBase {
  Q_OBJECT
 public:
  pedidoscompra();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  QGroupBox* gr = nullptr;
  QTabWidget* SSTab1 = nullptr;
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};
  QLineEdit* Text1 = nullptr;  // the supplier panel's search text
  QLineEdit* Text2 = nullptr;  // the supplier's name
  QLineEdit* Text3 = nullptr;  // the item's description
  QLineEdit* Text4 = nullptr;  // the order number asked for
  QComboBox* l1 = nullptr;     // "DDL", "DDF", "DDP", "DDD"
  ui::ControlArray<QPushButton> cmd{QStringLiteral("cmd")};      // "O&K", "&Sair"
  ui::ControlArray<QPushButton> direc{QStringLiteral("direc")};  // "<=", "=>", "Impr."
  QPushButton* CommandXPFree1 = nullptr;  // "Consultar Pedido"
  QPushButton* CommandXPFree2 = nullptr;  // "Novo pedido"
  QPushButton* CommandXPFree3 = nullptr;  // "Ir p ultimo"
  QPushButton* CommandXPFree6 = nullptr;  // "Ok" of the number panel
  ui::FloatingPanel* vbcx = nullptr;      // "Entre o Número"
  ui::ControlArray<ui::FloatingPanel> pan{QStringLiteral("pan")};  // pan(0) "Selecione o Fornecedor"
  QRadioButton* Option1 = nullptr;  // "Nome"
  QRadioButton* Option2 = nullptr;  // "Código"
  ui::DataGrid* DataGrid1 = nullptr;  // the order's items
  ui::DataGrid* DBGrid1 = nullptr;    // the suppliers of the panel
  db::DataControl* dat = nullptr;     // item rows
  db::DataControl* data1 = nullptr;   // suppliers
  db::DataControl* data2 = nullptr;   // head rows, for moving between orders
  ui::ClockTimer* Timer1 = nullptr;
  QAction* salv = nullptr;
  QAction* novopedi = nullptr;
  QAction* exl = nullptr;
  QAction* imp = nullptr;
  QAction* outform = nullptr;
  QAction* sairam = nullptr;

  // The boxes of the instalments, first to sixth: days (frame
  // "Condições"), due date and value (tab "Dados Finais").
  static constexpr int dias[6] = {4, 5, 6, 27, 26, 15};
  static constexpr int vencimentos[6] = {9, 10, 11, 29, 28, 30};
  static constexpr int valores[6] = {0, 1, 2, 21, 20, 19};
  // The head's amounts and texts, each with the box that holds it.
  static constexpr std::pair<int, db::Money PedidoCompra::*> montantes[] = {
      {18, &PedidoCompra::baseicms},      {9, &PedidoCompra::valoricms},      {10, &PedidoCompra::icmssubst},
      {11, &PedidoCompra::valoriss},      {12, &PedidoCompra::totalprodutos}, {13, &PedidoCompra::totalservicos},
      {14, &PedidoCompra::totalipi},      {15, &PedidoCompra::totalpedido},   {16, &PedidoCompra::frete},
      {17, &PedidoCompra::seguro}};
  static constexpr std::pair<int, QString PedidoCompra::*> textos[] = {
      {16, &PedidoCompra::transportadora}, {17, &PedidoCompra::validade},   {18, &PedidoCompra::garantia},
      {19, &PedidoCompra::prazoentrega},   {8, &PedidoCompra::emitidopor}, {21, &PedidoCompra::recebidopor}};
  static constexpr int referencias[4] = {20, 23, 24, 25};

  // The totals request of this form: set by the item line and the due
  // dates, taken by the timer.
  bool pedetotais = false;

  // --- Opening, numbering, moving (pedidoscompra.cpp)
  void novopedi_Click();
  void CommandXPFree3_Click();  // the last order
  void CommandXPFree1_Click();  // an order by number
  void CommandXPFree6_Click();
  void direc_Click(int Index);  // 0 previous, 1 next, 2 print
  void t_GotFocus(int Index);
  void t_KeyPress(int Index, int& KeyAscii);
  void m_GotFocus(int Index);
  void m_KeyPress(int Index, int& KeyAscii);
  void botao_KeyPress(int& KeyAscii);
  void DataGrid1_DblClick();

  // --- Entry (pedidoscompra_entry.cpp)
  void t_LostFocus(int Index);
  void conferefornecedor();  // Enter in t(7)
  void Option_Click(bool nome);
  void Text1_Change();
  void Text1_KeyPress(int& KeyAscii);
  void DBGrid1_DblClick();

  // --- Save, items, totals, print, delete (pedidoscompra_save.cpp)
  void cmd_Click(int Index);
  void m_LostFocus(int Index);
  void Timer1_Timer();
  // 0 previous, 1 next, 2 print "relcompr", 33 print "relcomp1", 3 delete.
  void acao(int codigo);

 private:
  void carregapedido();         // the order load of t(0)
  void procuraproduto();        // the product lookup of t(12)
  void mostrapedido(const PedidoCompra& p);
  bool gravapedidodatela();     // the save; true when the head is stored
  void imprime(const QString& modelo);
  void exclui();
  void selecionafornecedores(bool pornome);
  void limpa();

  // The code "Novo" proposed and this station has not stored yet (empty
  // for none): t(0) holding it names no stored order.
  QString proposto_;
  bool codigoproposto() const;
  db::ScreenRow tela_;  // the head the boxes show, by its code
};

}  // namespace purchasing

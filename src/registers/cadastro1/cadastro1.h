#pragma once
// The posts register "cadastro1": a post loaded by its code, saved,
// cleared for a new post, deleted with its orders and marked lost; the
// municipality picker, the price-list item and the lead-source list with
// its button to the sources register.

#include "platform/db/record_set.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "registers/post_record.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace db {
class DataControl;
}
namespace ui {
class DataGrid;
}

namespace registers {

struct Cliente;

class cadastro1 : public ui::FormBase {
  Q_OBJECT
 public:
  cadastro1();

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};  // t(18), the notes, is `obs`
  QPlainTextEdit* obs = nullptr;                        // t(18)
  QComboBox* C = nullptr;                               // "Fonte"
  QComboBox* c1 = nullptr;                              // "Vendedor"
  QComboBox* C2 = nullptr;                              // "Região"
  QLineEdit* M = nullptr;                               // "Desc."
  QCheckBox* ch = nullptr;                              // "Perdido"
  ui::ControlArray<QLabel> l{QStringLiteral("l")};      // l(7), "Ultimo Pedido"
  QPushButton* CommandXPFree7 = nullptr;                // "..."
  QPushButton* Command1 = nullptr;                      // "Cadastrar Fontes"
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};  // help beside the code, municipality, contract, discount
  // The panel of the posts with the same name or CNPJ, over the form.
  QFrame* p = nullptr;
  QLabel* pcliente = nullptr;   // "Cliente:"
  QLabel* pendereco = nullptr;  // "End.:"
  QLabel* pcgc = nullptr;       // "Cgc.:"
  QLabel* pinscricao = nullptr; // "Ins Est:"
  QLabel* pcodigo = nullptr;    // the code, top right
  QWidget* navegacao = nullptr; // steps through several posts
  QPushButton* OK = nullptr;
  // The tabs: notes and products, orders, cheques; the debit balance.
  QTabWidget* SSTab1 = nullptr;
  db::DataControl* dt0 = nullptr;  // dt(0), the cheques
  db::DataControl* dt1 = nullptr;  // dt(1), the orders
  db::DataControl* dt2 = nullptr;  // dt(2), the products
  db::DataControl* data1 = nullptr;  // the debit balance
  ui::DataGrid* DataGrid1 = nullptr;  // products
  ui::DataGrid* DataGrid2 = nullptr;  // orders
  ui::DataGrid* DataGrid3 = nullptr;  // cheques
  ui::ControlArray<QRadioButton> pd{QStringLiteral("pd")};  // "Pedentes", "Pagos", "Todos"
  QLabel* saldop1 = nullptr;  // SALDO DEVEDOR PECAS
  QLabel* saldop2 = nullptr;  // SALDO DEVEDOR P2
  QLabel* saldorS = nullptr;  // SALDO DEVEDOR
  QAction* salva = nullptr;
  QAction* Novo = nullptr;
  QAction* Exclui = nullptr;
  QAction* lanlist = nullptr;  // "Lançar Lista de Preços"
  QAction* consult = nullptr;  // "&Consultar"
  QAction* avul = nullptr;     // "&Pedidos"
  QAction* spe = nullptr;      // "Pesquisa &Rapida"
  QAction* sair = nullptr;
  QAction* conteudo = nullptr;
  QAction* tarvo = nullptr;

  // The post on which rspostos stands, into the boxes.
  void preenchecli();
  // Opens rspostos on the code and fills the post when there is one.
  void carregaposto(const QString& codigo);
  // The boxes as the save takes them.
  FichaPosto ficha() const;
  // The client's fields into the boxes (the copy of a client as a post).
  void preenchercli(const Cliente& c);
  // The code box's look-up: the post loaded, or the form cleared with the
  // offer to copy the client of that code.
  void procuracodigo();
  // The discount box against the limit and, for a stored post, the release.
  void checadesconto();
  // The posts the panel shows, or none.
  int postosnopainel() const { return dados_.count(); }

  void salva_Click();
  void novo_Click();
  void exclui_Click();
  void sair_Click();
  void conteudo_Click() {}
  void tarvo_Click();
  void ch_MouseUp();
  void t_GotFocus(int Index);
  void t_LostFocus(int Index);
  void t_Change(int Index);
  void C2_LostFocus();
  void l_DblClick(int Index);
  void OK_Click();
  void spe_Click();
  void SSTab1_DblClick();
  void pd_Click(int Index);
  void DataGrid2_DblClick();
  void DataGrid3_DblClick();
  void avul_Click();
  // "Relatórios", in the menu's order.
  void relperdidos_Click();
  void devedor_Click();
  void deve1_Click();
  void regi_Click();
  void relpro_Click();
  void clientep_Click();
  void preg_Click();
  void ipr_Click();
  void clivend_Click();
  void consult_Click();
  void CommandXPFree7_Click();
  void lanlist_Click();
  void Command1_Click();
  void M_KeyPress(int& KeyAscii);
  // Enter moves on from every field but the notes, where Ctrl+Enter does;
  // the up and down arrows move on from a text box; Esc closes the form.
  void t_KeyPress(int Index, int& KeyAscii);
  void t_KeyDown(int Index, int& KeyCode, int Shift);
  // C, c1, C2 and M: Enter moves on.
  void avancacomenter(int& KeyAscii);
  void chelp_Click(int Index);

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  void enchelistas();
  // The four lists of the tabs pointed at the post, and the balance shown.
  void carregaabas(const QString& codigo);
  void mostrasaldo();
  // The tabs' widgets, laid into the form.
  QWidget* montaabas();
  void montarelatorios(QMenu* menu);
  void enchefontes();
  // "Cliente Possui Produtos!! ..." when the post has products: false
  // unless the answer is Yes.
  bool inativacomprodutos();
  void auditaexclusao();
  // Shows the panel when other posts hold the name or the CNPJ of a post
  // not stored yet.
  void mostrarepetidos(const QString& coluna, const QString& valor);
  void mostralinha();
  QString proposto_;  // the code the empty code box was offered
  db::ScreenRow lido_;  // the post the boxes show, by its code
  db::RecordSet dados_;
};

// rspostos: the post in hand, shared with the note form's client check.
db::RecordSet& rspostos();

}  // namespace registers

#pragma once
// "Orçamentos avulsos", the quote form: one client's quote at a time. The
// code box t(0) takes a client code or a whole quote number; the year list
// List2 and the number list lis ("999" at the top down to "001") name the
// quote with it. The form keeps the quote's header, its conditions and its
// body and footer observations, saves it (F2) and cancels it (F3).
//
// Files by concern: avulsos.cpp the controls, avulsos_open.cpp opening and
// closing, avulsos_load.cpp loading with the client's terms,
// avulsos_header.cpp the header boxes, avulsos_save.cpp saving,
// avulsos_conditions.cpp conditions and observations, avulsos_cancel.cpp
// cancellation; the lines: avulsos_items.cpp the entry line and its
// look-up, avulsos_lines.cpp saving a line, avulsos_totals.cpp the totals,
// avulsos_grid.cpp the item grid, avulsos_services.cpp the service and
// extra-price panels, avulsos_expenses.cpp the expense lines; the prints:
// quote_print_form.cpp the quote, quote_covers_form.cpp the covers, the
// envelope, the blank quote and the receipt panel.

#include <QString>

#include "platform/db/money.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "registers/client_counter.h"

class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace db {
class DataControl;
}

namespace ui {
class ClockTimer;
class DataGrid;
struct GridColumn;
class FloatingPanel;
class FormBuilder;
}  // namespace ui

namespace sales {

class avulsos : public ui::FormBase {
  Q_OBJECT
 public:
  avulsos();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  // --- Controls (names as the handlers use them) ---
  QWidget* gr = nullptr;
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QLabel* l1 = nullptr;              // the salesman's name
  QLabel* Label4 = nullptr;          // the client's discount notice
  QPushButton* Command14 = nullptr;  // "Ver Orça..."
  QWidget* Picture1 = nullptr;
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};

  QGroupBox* Frame3D3 = nullptr;  // "Condições"
  QComboBox* Combo4 = nullptr;
  QPushButton* Command6 = nullptr;

  QGroupBox* Frame10 = nullptr;  // the quote frame Frame1(0)
  QCheckBox* ch = nullptr;
  QPushButton* Command4 = nullptr;  // "&Novo"
  QCheckBox* Check1 = nullptr;      // "Fechado(encerrado)"
  QCheckBox* Check3D4 = nullptr;    // "Padrão Nota Fiscal"
  QCheckBox* chk = nullptr;         // "Aprovação Inicial"
  QCheckBox* chk1 = nullptr;        // "Aprovação Final"
  QGroupBox* Frame11 = nullptr;     // "Formatos de Orçamento", Frame1(1)
  ui::ControlArray<QRadioButton> opx{QStringLiteral("opx")};
  ui::ControlArray<QLabel> Label9{QStringLiteral("Label9")};  // emission and last change
  QComboBox* List2 = nullptr;                                 // the two-digit years
  QListWidget* lis = nullptr;                                 // "999" down to "001"
  QGroupBox* Frame3D1 = nullptr;
  ui::DataGrid* DBGrid2 = nullptr;
  QPushButton* CommandXPFree1 = nullptr;
  QGroupBox* Frame3D2 = nullptr;
  ui::DataGrid* DBGrid3 = nullptr;
  QPushButton* CommandXPFree2 = nullptr;
  QPushButton* CommandXPFree3 = nullptr;  // "Imprimir"
  QLineEdit* desconto = nullptr;
  QLineEdit* TOTAL = nullptr;
  // M(3) average discount, M(6) discount amount; the entry line's M(0) unit
  // price, M(1) subtotal, M(2) discount, M(4) table price, M(5) IPI, M(7) cost (hidden).
  ui::ControlArray<QLineEdit> M{QStringLiteral("M")};
  ui::ControlArray<QPushButton> Command1{QStringLiteral("Command1")};  // "&Salvar"

  QLabel* Label12 = nullptr;  // approval probability
  QLabel* Label13 = nullptr;
  QLabel* Label14 = nullptr;
  QLabel* Label15 = nullptr;  // "Itens: "
  QTabWidget* SSTab1 = nullptr;
  ui::DataGrid* DataGrid1 = nullptr;  // the quote's notes

  ui::FloatingPanel* vbActiveContainer5 = nullptr;  // "Orçamentos do Cliente"
  ui::DataGrid* DataGrid5 = nullptr;
  ui::FloatingPanel* vbActiveContainer3 = nullptr;  // "Condiçoes de Pagamento"
  ui::DataGrid* DataGrid4 = nullptr;
  QLineEdit* Text6 = nullptr;
  QLineEdit* MaskEdBox1 = nullptr;
  QCheckBox* Check5 = nullptr;
  QCheckBox* Check6 = nullptr;
  QPushButton* Command9 = nullptr;
  ui::FloatingPanel* vbf = nullptr;  // "Dados do Cliente"
  ui::ControlArray<QLineEdit> Text4{QStringLiteral("Text4")};
  ui::ClockTimer* Timer2 = nullptr;
  int Slider1 = 0;                      // the panel's tick count
  ui::FloatingPanel* panapr = nullptr;  // "Aprovação de Orçamento"
  QComboBox* cb1 = nullptr;             // the carriers

  QAction* salv = nullptr;
  QAction* excl = nullptr;
  QAction* conscli = nullptr;
  QAction* sa = nullptr;
  QAction* Impri = nullptr;  // "Im&primir o Orçamento"
  QAction* w = nullptr;      // "Imprimir Cobe&rtura"
  QAction* Enve = nullptr;   // "Imprimir &Envelope"
  QAction* branc = nullptr;  // "Orçamento em &Branco"

  // The covers: the model panel and its "OK" cmd(7), the cover and envelope buttons.
  ui::FloatingPanel* pan6 = nullptr;  // "Selecionar Modelo"
  ui::ControlArray<QRadioButton> cob{QStringLiteral("cob")};
  ui::ControlArray<QPushButton> cmd{QStringLiteral("cmd")};
  QPushButton* CommandXPFree9 = nullptr;   // "Imprimir Cobertura"
  QPushButton* CommandXPFree10 = nullptr;  // "Envelope"
  // The receipt panel.
  ui::FloatingPanel* vbActiveContainer4 = nullptr;  // "Referente a Que? "
  QLineEdit* referentea = nullptr;
  QLineEdit* obsa = nullptr;
  QLineEdit* xdata = nullptr;
  QPushButton* Command12 = nullptr;  // "Imprimir"

  // The final-approval panel's receipt and slip buttons (the panel is built
  // with the final approval; the receipts and the online slips handle them).
  QPushButton* Command11 = nullptr;        // "Recibo"
  QPushButton* CommandXPFree16 = nullptr;  // "imprimir boleto"

  // --- The billing information and the final approval (avulsos_final.cpp) ---
  QPushButton* CommandXPFree4 = nullptr;            // "Informar Faturamento"
  QAction* finalapr = nullptr;                      // "Aprovação &Final"
  ui::FloatingPanel* vbActiveContainer2 = nullptr;  // "Finalizar Orçamento"
  QComboBox* Combo2 = nullptr;                      // "Finalidade:"
  QLineEdit* Text5 = nullptr;                       // "Data Finalização:"
  // The instalments t(24) to t(27) with M(100) to M(103), the cash
  // register, the balance choice and the commission frame.
  QGroupBox* Frame2 = nullptr;
  QComboBox* Combo3 = nullptr;             // "Caixa:"
  QRadioButton* Option1 = nullptr;         // "Saldo da Empresa"
  QRadioButton* Option2 = nullptr;         // "Saldo do Banco"
  QGroupBox* Frame3 = nullptr;             // "Comissão": M(8) total, M(9) services, M(10) products
  QPushButton* CommandXPFree15 = nullptr;  // "Salvar"
  // The commission split of the last billing information, kept for the
  // final approval.
  double percomissaoprodutos = 0;
  double percomissaoservicos = 0;
  double comissaototal = 0;
  double comissaoprodutos = 0;
  double comissaoservicos = 0;
  double baseprodutos = 0;
  double baseservicos = 0;
  void CommandXPFree4_Click();  // opens the final-approval panel
  void finalapr_Click();
  void Combo2_Click();
  void CommandXPFree15_Click();  // the final approval
  void Text5_GotFocus();
  void Text5_LostFocus();

  db::DataControl* data2 = nullptr;  // body observations of the quote
  db::DataControl* data3 = nullptr;  // footer observations of the quote
  db::DataControl* condicoes = nullptr;
  db::DataControl* enviados = nullptr;
  db::DataControl* notas = nullptr;

  // --- The lines ---
  QGroupBox* Frame7 = nullptr;  // "Lançar Itens"
  ui::ControlArray<QLineEdit> t1{QStringLiteral("t1")};
  ui::DataGrid* DBGrid1 = nullptr;
  db::DataControl* orcam1 = nullptr;       // the quote's lines, expense lines left out
  QPushButton* Command13 = nullptr;        // copies the grid to the clipboard
  QPushButton* CommandXPFree11 = nullptr;  // "Lançar Despesa"
  ui::FloatingPanel* pan7 = nullptr;       // the prefix panel
  ui::ControlArray<QCheckBox> PCT{QStringLiteral("PCT")};
  ui::FloatingPanel* panserv = nullptr;  // the service kinds
  QCheckBox* CH[7] = {};                 // CH0 to CH6, the kinds of service
  QPushButton* OK = nullptr;
  ui::FloatingPanel* panserv1 = nullptr;  // the three prices of an extra service
  QCheckBox* C1 = nullptr;
  QCheckBox* C2 = nullptr;
  QCheckBox* c3 = nullptr;
  QCheckBox* Check3D1 = nullptr;  // no charge
  QPushButton* Command3D1 = nullptr;
  ui::FloatingPanel* Group2 = nullptr;  // "Lançar Despesa "
  QLineEdit* Text1 = nullptr;
  ui::ControlArray<QLineEdit> mm{QStringLiteral("mm")};
  ui::DataGrid* DataGrid2 = nullptr;
  QPushButton* CommandXPF10 = nullptr;
  db::DataControl* despesas = nullptr;

  // The item in the entry line may take a discount; it pays commission.
  bool encontrado = false;
  bool marcador = false;
  // The discount the entry line's discount box remembers.
  QString acumulado2;

  // --- State of the quote in hand ---
  // The client's discount percentage.
  double descontocliente = 0;
  // The quote in hand has a header row (it was saved, or loaded).
  bool temcabecalho = false;
  // The header's creator, for the owner-only setting.
  QString usuariodocabecalho;
  // The number of the quote whose header was loaded or saved last.
  QString orcamentocarregado;
  // That header as loaded, or as the form's own last write left it: a save
  // writes only over it.
  db::LoadedRow cabecalholido;
  // The number the form proposed for a new quote, from the client's
  // counter ("" when the number in hand was typed whole).
  QString propostonatela;
  // A new quote under `orcamento` is made for the withdrawal order under
  // it: its user chose the number (picked in the list, however, or typed
  // whole) rather than taking the number the form proposed, which an order
  // can hold only by another road than this quote's. (The update from the
  // order makes the quote's header itself.)
  bool ordemvista(const QString& orcamento) const { return orcamento != propostonatela; }
  // What the client's order number box showed when the header was loaded
  // or last written (a load may leave it empty, the entry line's save
  // empties it): while it shows that, it is no change of its user's.
  QString pedidomostrado;
  // The client's order number the saves write: the header's, as held,
  // while the box shows what it showed.
  QString pedidodatela() const;
  // A new quote's first write took another number than the screen's
  // `natela`: shows `gravado` and tells the user which document took it.
  void numerotomado(const QString& natela, const QString& gravado, registers::NumeroTomado quem);

  // --- Handlers ---
  void Command4_Click();  // "&Novo"
  void Sa_Click();
  void chelp_Click(int Index);
  void t_GotFocus(int Index);
  void t_LostFocus(int Index);
  void conscli_Click();
  void lis_DblClick();
  // The mouse over the number list: the number it points at is the user's
  // to take, so a load keeps it rather than proposing a new one.
  void lis_MouseMove();
  void List2_DblClick();
  void Command14_Click();
  void DataGrid5_DblClick();
  void salv_Click();
  void Check1_Click();
  void excl_Click();
  void cmd_Click(int Index);
  void ch_Click();
  void Command6_Click();
  void Command9_Click();
  void DataGrid4_DblClick();
  void CommandXPFree1_Click();
  void CommandXPFree2_Click();
  void CommandXPFree3_Click();  // prints the quote in the chosen format
  void opx_Click(int Index);
  void w_Click();                // shows or hides the cover panel
  void Enve_Click();             // prints the envelope
  void branc_Click();            // prints the blank quote
  void imprimecapa();            // cmd(7): prints the cover chosen on the panel
  void Command12_Click();        // prints the receipt
  void apr_Click();              // starts the initial approval
  void Command11_Click();        // opens the receipt panel
  void CommandXPFree16_Click();  // issues the quote's online bank slips
  void DBGrid2_DblClick();
  void DBGrid3_DblClick();

  // The entry line.
  void t1_GotFocus(int Index);
  void t1_KeyPress(int Index, int& KeyAscii);
  void t1_LostFocus(int Index);
  void PCT_Click(int Index);
  void M_GotFocus(int Index);
  void M_KeyPress(int Index, int& KeyAscii);
  void M_LostFocus(int Index);
  // The totals.
  void Timer1_Timer();
  void desconto_KeyPress(int& KeyAscii);
  void desconto_LostFocus();
  // The grid.
  void DBGrid1_DblClick();
  void Command13_Click();
  // The panels.
  void CH_Click(int Index);
  void Ok_Click();
  void C_Click(QCheckBox* caixa);
  void Check3D1_Click();
  void Command3D1_Click();
  void CommandXPFree11_Click();
  void CommandXPF10_Click();
  void DataGrid2_DblClick();

  // Public procedures.
  void CARREGARCLIENTEAVULSO();
  void procli();
  void salvartudo();
  void observax();
  void ALTERAOBS();

  // The quote number in hand: t(0), the year in hand and the number selected.
  QString codigo() const;
  // The number selected in lis, "" for none.
  QString numeroselecionado() const;
  // Selects number n (1 to 999) in lis; any other clears the selection.
  void selecionanumero(int n);
  // Selects the two-digit year in List2, when listed.
  void selecionaano(const QString& ano);
  // Points the grid at the quote's lines and refreshes it.
  void apontalinhas();

  // --- Cash posting, receipts and online slips ---
  QAction* lacc = nullptr;                          // "Lançar este Valor no Caixa"
  QPushButton* CommandXPFree12 = nullptr;           // "Lançar no Caixa"
  ui::FloatingPanel* vbActiveContainer1 = nullptr;  // "Selecione o Caixa"
  QLineEdit* Text7 = nullptr;                       // the posting date
  QComboBox* Combo1 = nullptr;                      // the open registers, "code-description"
  QLineEdit* Text2 = nullptr;                       // the cost-centre code
  QLineEdit* Text3 = nullptr;                       // its description
  QCheckBox* Check3 = nullptr;                      // "Saldo da Empresa"
  QCheckBox* Check2 = nullptr;                      // "Saldo do Banco"
  QPushButton* CommandXPFree5 = nullptr;            // "Ok"
  QPushButton* CommandXPFree13 = nullptr;           // "Recibo / Pedido de Venda"
  QPushButton* CommandXPFree14 = nullptr;           // "Fechar"
  // The balance the last posting moved: 1 the register's company balance, 0 its bank balance.
  int saldoempresa = 0;
  void lacc_Click();
  void CommandXPFree5_Click();
  void CommandXPFree13_Click();
  void CommandXPFree14_Click();
  void Text7_LostFocus();
  void Text2_KeyPress(int& KeyAscii);

 private:
  // The settings keep changes to the quote's creator, and that is another user.
  static bool somentequemfez(const QString& usuario);
  void monta();
  void montapaineis();
  void montacapas();
  void montafinal();
  // Places the final-approval panel's buttons at that top, in twips.
  void posicionasalvar(int topo);
  ui::FloatingPanel* painel(ui::FormBuilder& b, const char* nome, const char* titulo, int largura, int altura);
  void preenchelistas();
  void apontaobservacoes();
  // After a write of this form to the quote's header: a header created by
  // it is taken as it stands; a stored one stays as held, the columns that
  // write changed being no change of the user's.
  void seguecabecalho();
  // For a write of this form that follows the header itself
  // (sales::CabecalhoSeguido): the header it holds of the quote on screen
  // (none stored when it holds no header), nothing while it holds another
  // quote's; then the header that write hands back, taken as the one held.
  std::optional<db::LoadedRow> cabecalhoaseguir() const;
  void seguiu(const std::optional<db::LoadedRow>& atual);
  void mostraaprovacoes();
  int formatoescolhido() const;
  QWidget* montalinhas();
  void precounitario();
  // A price less the client's discount, as the unit price box holds it.
  QString precodocliente(db::Money preco) const;
  void montapaineislinhas();
  void legendaslinhas();
  void procuracodigo();
  void testaprefixo();
  void salvalinha();
  // The entry line emptied after a line was saved; the client's order
  // number too, unless the line's save left it for the header's save.
  void limpaentrada(bool pedido = true);
  // The owner-only setting's refusal, with the creator's name.
  static QString mensagemcriador(const QString& usuario);
  // Whether a change to the quote on screen may go on: freely while it has
  // no header yet or for a user with free changes to quotes, else only
  // with the release password (each answer leaving its audit row).
  bool mudancaliberada();
  void apontadespesas();
  bool alteracelula(int linha, const QString& campo, const QString& texto);
  // Cash posting, receipts and online slips.
  void montacaixa();
  void carregacaixas();

  // --- The initial approval (avulsos_approval.cpp) and the documents of
  // the quote (avulsos_documents.cpp) ---
 public:
  QAction* apr = nullptr;             // "&Aprovar Orçamento"
  QPushButton* Command10 = nullptr;   // "Aprovar Inicial"
  QPushButton* Command3 = nullptr;    // "Ok" of panapr
  QPushButton* Command7 = nullptr;    // "Cancelar" of panapr
  QAction* nfi = nullptr;             // "Nota Fisca&l serie U"
  QAction* seriea = nullptr;          // "Nota fiscal serie A"
  QAction* orderdere = nullptr;       // "Ordem de Retirad&a"
  ui::DataGrid* DataGrid3 = nullptr;  // the quote's service invoices (tab "NFSE")
  db::DataControl* notasservico = nullptr;
  QGroupBox* grfd = nullptr;  // "Fazer Estes Orcamentos"
  ui::DataGrid* DbGrid5 = nullptr;
  db::DataControl* data5 = nullptr;  // the quotes to make (FATURAR ESTES, tipo 1)
  QMenu* esca = nullptr;             // the worklist's pop-up
  QAction* FAtagra = nullptr;        // "Fazer este agora"

  void Command3_Click();  // records the approval
  void Command7_Click();  // hides panapr
  void nfi_Click();
  void seriea_Click();
  void orderdere_Click();
  // The notes tab shown lists the quote's notes of its kind.
  void SSTab1_Click();
  void DbGrid5_DblClick();
  // Puts the worklist's quote into t(0), and on Yes takes it off the list.
  void FAtagra_Click();
  // The columns of both notes grids.
  static QList<ui::GridColumn> colunasnotas();

 private:
  void montaaprovacao();
  void montadocumentos();
  // The box layout that holds the widget, searched from `raiz` down.
  static QBoxLayout* caixade(QLayout* raiz, QWidget* w);
  // Opens the note form on the quote in the note mode (1 series U, 2 series A).
  void emitenota(qint16 tipo);

  // --- The update from the service order (avulsos_update.cpp), the
  // conversion (avulsos_conversion.cpp), the hand-held web order and the
  // quotes generated from fixed equipment and web requests (avulsos_web.cpp) ---
 public:
  QPushButton* Command2 = nullptr;              // "Atualizar Orçamento"
  ui::FloatingPanel* FormXPFree1 = nullptr;     // "Atualizar Orçamento"
  QCheckBox* livres = nullptr;
  QCheckBox* CheckboxXPFree1 = nullptr;
  QCheckBox* serv100 = nullptr;
  QCheckBox* serv60 = nullptr;
  QCheckBox* pecmat = nullptr;
  QCheckBox* chedec = nullptr;
  ui::ControlArray<QCheckBox> agregarmang{QStringLiteral("agregarmang")};
  QCheckBox* chorc = nullptr;
  QPushButton* CommandXPFree6 = nullptr;  // "Continuar..."
  QPushButton* CommandXPFree7 = nullptr;  // "Cancelar"
  QAction* baixafat = nullptr;            // "Baixar, Não há necessidade de fazer"
  QPushButton* Command8 = nullptr;        // "Conv"
  QPushButton* Command5 = nullptr;        // "Baixar Pedido da Internet"
  QAction* fixos = nullptr;               // "Gerar Orçamento com os Dados Fixos"
  QPushButton* CommandXPFree8 = nullptr;  // "Usar os Dados Web"

  void Command2_Click();
  void CommandXPFree6_Click();
  void CommandXPFree7_Click();
  void baixafat_Click();
  void Command8_Click();
  void Command5_Click();
  void fixos_Click();
  void CommandXPFree8_Click();

 private:
  void montaatualizacao();
  void montaconversao();
  void montaweb();
  void geraorcamento(bool web);
  // The quote number with the year selected in List2.
  QString codigolista() const;
};

// The two last digits of the year.
QString anocurto(int ano);

}  // namespace sales

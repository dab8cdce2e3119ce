#pragma once
// "Orçamentos Com Tópicos/Analítico", the topic quote editor: one topic
// quote at a time, named by the client code t(0), the quote's year and the
// number chosen in lis ("999" down to "001"). Its lines stand under
// numbered topics; the form loads a quote by client code or whole code,
// stores topics, recounts the totals into the header and saves (F2).
//
// Files by concern: avulsos2.cpp the controls, avulsos2_open.cpp opening,
// activation and closing, avulsos2_load.cpp loading and the client,
// avulsos2_header.cpp the header boxes, avulsos2_topics.cpp storing
// topics, avulsos2_items.cpp the item row, avulsos2_services.cpp its
// panels, avulsos2_maintenance.cpp sub-items, deletions and unit values,
// avulsos2_totals.cpp the totals, avulsos2_save.cpp saving,
// avulsos2_rtf.cpp the header and footer texts as RTF, avulsos2_print.cpp
// the prints, the cover panel and the deletion of the quote;
// avulsos2_approval.cpp the approval, avulsos2_expenses.cpp and
// avulsos2_final.cpp the expenses, the final approval and the worklist,
// avulsos2_conditions.cpp, avulsos2_documents.cpp and avulsos2_panels.cpp
// the conditions and observations, the documents, the panels and menus.

#include <QString>
#include <optional>

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "sales/quote_items_record.h"
#include "sales/topic_quote_record.h"

namespace registers {
struct ServicoExtra;
}

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTextEdit;
class QToolButton;
class QWidget;

namespace db {
class DataControl;
}

namespace ui {
class DataGrid;
class FloatingPanel;
class FormBuilder;
}  // namespace ui

namespace sales {

class avulsos2 : public ui::FormBase {
  Q_OBJECT
 public:
  avulsos2();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  // --- Controls (names as the handlers use them) ---
  QWidget* GR = nullptr;
  // t(0) code, t(5) name, t(18) salesman; t(1), t(11), t(12), t(13) the
  // conditions; t(2), t(3) the closing panel; t(7), t(21), t(22) approval.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QLabel* l1 = nullptr;  // the salesman's name
  QListWidget* lis = nullptr;
  QListWidget* List2 = nullptr;
  QCheckBox* Check1 = nullptr;  // "Fechado"
  QCheckBox* chk = nullptr;     // "Aprov. Inicial"
  QCheckBox* chk1 = nullptr;    // "Aprov. Final"
  QLineEdit* TOTAL = nullptr;
  QLineEdit* desconto = nullptr;
  // m(3) average discount, m(8) discount value; m(5), m(6) the topic's
  // quantity and value.
  ui::ControlArray<QLineEdit> m{QStringLiteral("m")};
  ui::ControlArray<QRadioButton> chs{QStringLiteral("chs")};
  QLabel* Label3 = nullptr;  // date of the last change
  QLabel* Label7 = nullptr;  // user of the last change
  QLabel* Label12 = nullptr;
  QLabel* Label13 = nullptr;
  QLabel* Label14 = nullptr;
  QLabel* Label15 = nullptr;
  QPushButton* Command8 = nullptr;  // "Imprimir"
  QPushButton* Limpar = nullptr;    // "Limpar e Iniciar Novo"
  // pancond, pobserva and panfinal stacked on each other (opcoes(0..2)).
  QStackedWidget* pansda = nullptr;
  QComboBox* cb1 = nullptr;         // the carriers, a blank entry first
  ui::DataGrid* DBGrid2 = nullptr;
  ui::DataGrid* DBGrid3 = nullptr;
  ui::FloatingPanel* vbActiveContainer1 = nullptr;
  ui::ControlArray<QTextEdit> RichTextBox1{QStringLiteral("RichTextBox1")};
  ui::FloatingPanel* panapr = nullptr;

  QGroupBox* Panel3D3 = nullptr;  // "Tópicos"
  // t1(5) topic number, t1(3) code, t1(4) description, t1(1) request,
  // t1(6) considerations.
  ui::ControlArray<QLineEdit> t1{QStringLiteral("t1")};
  QPushButton* CommandXPFree6 = nullptr;  // "Salvar Tópico"
  ui::DataGrid* table2 = nullptr;
  // The item entry: the item row pant(3), the lines in "Itens" and the red
  // button that closes it. It stands in the form's layout until "Agregar
  // Sub-itens" lifts it over the topics, from where it stays on its own.
  QGroupBox* Frame1 = nullptr;
  QToolButton* TopbuttonsXPFree1 = nullptr;
  QGroupBox* Panel3D1 = nullptr;  // "Itens"
  // The item row: t1(0) code, t1(2) description; m(7) quantity, m(9)
  // cost, m(4) list price, m(2) discount, m(0) unit value, m(1) sub total.
  QWidget* pant3 = nullptr;
  ui::DataGrid* table1 = nullptr;
  QGroupBox* GroupXPFree1 = nullptr;  // "Resumo"
  ui::DataGrid* DataGrid1 = nullptr;
  QLineEdit* MaskEdBox1 = nullptr;        // MaskEdBox1(0), "Alterar Valor:"
  QPushButton* CommandXPFree9 = nullptr;  // "Alterar agora"
  ui::FloatingPanel* panserv = nullptr;   // the service kinds of a service item
  QCheckBox* CH[7] = {};                  // ch0, CH1 to CH6
  QPushButton* OK = nullptr;
  ui::FloatingPanel* panserv1 = nullptr;  // the three prices of an extra service
  QCheckBox* c1 = nullptr;
  QCheckBox* C2 = nullptr;
  QCheckBox* c3 = nullptr;
  QCheckBox* Check3D1 = nullptr;  // "&Zerar"
  QPushButton* Command3D1 = nullptr;
  ui::FloatingPanel* pancc7 = nullptr;  // pancc(7), "Selecione"
  ui::ControlArray<QCheckBox> PCT{QStringLiteral("PCT")};
  QMenu* incl = nullptr;
  QAction* incnex = nullptr;
  QAction* exclite = nullptr;

  QAction* salv = nullptr;
  QAction* Sa = nullptr;
  QAction* Impri = nullptr;  // "Im&primir"
  QAction* excl = nullptr;   // "&Cancelar Este Orçamento"
  QAction* w = nullptr;      // "Cobe&rtura"
  QAction* Enve = nullptr;   // "Imprimir &Envelope"
  QAction* branc = nullptr;  // "Orçamento em &Branco"
  // The cover panel pan(6): the cover models cob(0) to cob(3) and cmd(7) "OK".
  ui::FloatingPanel* pan6 = nullptr;
  ui::ControlArray<QRadioButton> cob{QStringLiteral("cob")};
  ui::ControlArray<QPushButton> cmd{QStringLiteral("cmd")};
  QPushButton* Command9 = nullptr;  // "<-- Voltar" of the closing panel
  QAction* conteudo = nullptr;
  QAction* loca = nullptr;

  db::DataControl* orcam0 = nullptr;  // orcam(0), the header
  db::DataControl* orcam1 = nullptr;  // orcam(1), the lines
  db::DataControl* orcam4 = nullptr;  // orcam(4), the client's log entries
  db::DataControl* data1 = nullptr;   // the topics
  db::DataControl* data2 = nullptr;   // body observations
  db::DataControl* data3 = nullptr;   // footer observations
  db::DataControl* topico = nullptr;  // the summary
  db::DataControl* dat = nullptr;     // EQUIPAMENTOS TEMP, opened only

  // The topic in hand.
  double topicoatual = 0;
  // The topic number last proposed as free in t1(5); 0 for none.
  double topicoproposto = 0;
  // The client's discount percentage.
  double valorbase = 0;
  // The item in the row may take a discount (set by each code look-up).
  bool encontrado = false;

  // --- Handlers ---
  void Sa_Click();
  void conteudo_Click() {}
  void loca_Click() {}
  void Limpar_Click();
  void lis_DblClick();
  void lis_MouseMove();
  void List2_DblClick();
  void t_GotFocus(int Index);
  void t_LostFocus(int Index);
  void t1_GotFocus(int Index);
  void t1_LostFocus(int Index);
  void table2_DblClick();
  void table1_DblClick();
  void DataGrid1_DblClick();
  void CommandXPFree9_Click();
  void incnex_Click();
  void TopbuttonsXPFree1_Click();
  void t1_KeyPress(int Index, int& KeyAscii);
  void m_KeyDown(int Index, int& KeyCode, int Shift);
  void m_KeyPress(int Index, int& KeyAscii);
  void MaskEdBox1_KeyPress(int& KeyAscii);
  void desconto_KeyPress(int& KeyAscii);
  void CH_Click(int Index);
  void Ok_Click();
  void c_Click(QCheckBox* caixa);
  void Check3D1_Click();
  void Command3D1_Click();
  void pct_Click(int Index);
  void exclite_Click();
  void m_LostFocus(int Index);
  void CommandXPFree6_Click();
  void salv_Click();
  void desconto_LostFocus();
  void Timer1_Timer();
  void Command8_Click();
  void Impri_Click();
  // Index 7 the cover print, 3 the deletion of the quote; any other nothing.
  void cmd_click(int Index);
  void excl_Click();
  void w_Click();
  void Enve_Click();
  void branc_Click();
  void cmd_KeyPress(int Index, int& KeyAscii);
  void cmd_MouseMove(int Index);
  void Command9_Click();

  // ---- Approval and its withdrawal order (avulsos2_approval.cpp).
  QAction* apr = nullptr;            // "&Aprovar Orçamento", F8
  QPushButton* Command10 = nullptr;  // "Ok" of panapr
  // Checks the quote and opens the approval panel.
  void apr_Click();
  // Records the approval typed on the panel and its withdrawal order.
  void Command10_Click();

  // ---- Expenses, final approval and the worklist (avulsos2_expenses.cpp,
  //      avulsos2_final.cpp).
  QAction* finalapr = nullptr;  // "Aprovação &Final", F4
  void finalapr_Click();
  // The expense panel "Lançar Despesa" over the form, opened by
  // "Acrescentar Despesa": Text1 the description, mm(0) the value, mm(1)
  // the quantity, DataGrid2 the quote's expense lines (on `despesas`).
  QPushButton* CommandXPFree7 = nullptr;  // "Acrescentar Despesa"
  ui::FloatingPanel* Group2 = nullptr;
  QLineEdit* Text1 = nullptr;
  ui::ControlArray<QLineEdit> mm{QStringLiteral("mm")};
  QPushButton* CommandXPFree10 = nullptr;  // "Ok"
  ui::DataGrid* DataGrid2 = nullptr;
  QToolButton* TopbuttonsXPFree2 = nullptr;  // closes the panel
  db::DataControl* despesas = nullptr;
  // The worklist "Fazer Estes Orcamentos": the quotes to make (tipo 2, not
  // billed) and its pop-up menu esca.
  QGroupBox* grfd = nullptr;
  ui::DataGrid* DbGrid5 = nullptr;
  db::DataControl* data5 = nullptr;
  QMenu* esca = nullptr;
  QAction* fatagra = nullptr;   // "Fazer este agora"
  QAction* baixafat = nullptr;  // "Baixa, Não precisa Fazer"
  void CommandXPFree7_Click();
  void CommandXPFree10_Click();
  void DataGrid2_DblClick();
  void TopbuttonsXPFree2_Click();
  void mm_KeyDown(int Index, int& KeyCode, int Shift);
  void mm_KeyPress(int Index, int& KeyAscii);
  void grfd_MouseMove();
  void DBGrid3_MouseMove();
  void DbGrid5_DblClick();
  void fatagra_Click();
  void baixafat_Click();
  // The worklist collapsed behind the other controls, as the mouse over
  // the rest of the form leaves it.
  void recolhegrfd();
  // The quote's expense lines read again into DataGrid2.
  void apontadespesas();
  // The mouse over `w` collapses the worklist.
  void recolhesobre(QWidget* w);
  // The worklist, its menu and the mouse-overs (avulsos2_final.cpp). The
  // frame keeps the collapsed width in the layout, in `lugargrfd`; expanded
  // it widens to the left over its neighbours.
  void montalistaafazer(ui::FormBuilder& b);
  void posicionagrfd();
  // The innermost grid layout under `raiz` holding `w` (itself, or in a
  // layout of one of its cells), with that cell's index; nullptr for none.
  static QGridLayout* gradede(QLayout* raiz, QWidget* w, int* indice);
  QWidget* lugargrfd = nullptr;
  bool grfdaberto = false;

  // ---- Conditions, observations, documents, panels and the menu bar
  //      (avulsos2_conditions.cpp, avulsos2_documents.cpp, avulsos2_panels.cpp).
  QWidget* pancond = nullptr;             // t(1), t(11), t(12), t(13) and the shortcuts
  QCheckBox* ch = nullptr;                // "Ú&ltimas do Cliente"
  QCheckBox* Check3D2 = nullptr;          // "Gerais p Todos"
  QPushButton* Command1 = nullptr;        // "<-- Voltar"
  QPushButton* Command5 = nullptr;        // "Avançar -->"
  QWidget* pobserva = nullptr;            // the observation lines
  QGroupBox* Frame3D1 = nullptr;          // the body line, DBGrid2
  QGroupBox* Frame3D2 = nullptr;          // the footer lines, DBGrid3
  QPushButton* CommandXPFree1 = nullptr;  // "..." of the body
  QPushButton* CommandXPFree2 = nullptr;  // "..." of the footer
  QPushButton* Command7 = nullptr;        // "<-"
  QPushButton* Command6 = nullptr;        // "->"
  QWidget* panfinal = nullptr;            // t(2), t(3), cb1 and the save
  QPushButton* CommandXPFree3 = nullptr;  // "Salvar"
  QPushButton* CommandXPFree4 = nullptr;  // "Cabeçalho"
  QPushButton* CommandXPFree5 = nullptr;  // "Rodapé"
  QWidget* Panel3D2 = nullptr;            // the row of opcoes
  ui::ControlArray<QPushButton> opcoes{QStringLiteral("opcoes")};
  QPushButton* Command2 = nullptr;  // "Atualizar"
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  QAction* condic = nullptr;     // "C&ondições de Pagamento", F5
  QAction* nfi = nullptr;        // "Nota Fisca&l Serie U"
  QAction* natser = nullptr;     // "Nota Fiscal Serie A"
  QAction* orderdere = nullptr;  // "Ordem de Retirada"
  QAction* tarvo = nullptr;      // "Sobre o Tarvendo(r)"

  // The conditions: the client's last ones (ch) or the general ones
  // (Check3D2); unticking either, or a source without a row, clears them.
  void ch_Click();
  void Check3D2_Click();
  void LP();
  // The body and footer observation lines, through the catalogue.
  void CommandXPFree1_Click();
  void CommandXPFree2_Click();
  // Shows the catalogue under the quote's change rules: true when shown,
  // false when the release password was refused, nothing for a closed
  // quote of a user who may not change quotes freely.
  std::optional<bool> observax();
  // The quote's lines into its stored header (see alteraobs).
  void ALTERAOBS();
  // Index 0, 1 or 2 brings its panel to the front; any other nothing.
  void OPCOES_CLICK(int Index);
  void Command1_Click();
  void Command5_Click();
  void Command7_Click();
  void Command6_Click();
  void condic_Click();
  void CommandXPFree3_Click();
  // The header (4) or footer (5) text in the floating panel; the mouse
  // over either button switches an open panel to its text.
  void CommandXPFree4_Click();
  void CommandXPFree5_Click();
  void CommandXPFree4_MouseMove();
  void CommandXPFree5_MouseMove();
  void Frame3D2_MouseMove();
  void Command2_Click();
  void chelp_Click(int Index);
  void tarvo_Click();
  void nfi_Click();
  void natser_Click();
  void orderdere_Click();

  // The panel row and the three stacked panels with their controls.
  void montapaineisfinais(ui::FormBuilder& b);
  // The quote code as the lines and the catalogue take it: t(0), the year
  // and the number, joined as they stand.
  QString codigolinhas() const;
  // Stored lines of the quote may be deleted: open, and either the user
  // changes quotes freely or the quote is stored and the release password
  // is given.
  bool podetrocarobservacoes();
  // The header text (0) or the footer text (1) in the floating panel.
  void mostratexto(int Index);
  // The note form in mode 1 (series U) or 2 (series A), on the quote.
  void emitenota(qint16 tipo);

  // Public procedures.
  void CARREGARCLIENTEAVULSO();
  void procli();
  void salvartudo();

  // The number selected in lis, "" for none.
  QString numeroselecionado() const;
  // Selects number n (1 to 999) in lis; any other clears the selection.
  void selecionanumero(int n);
  // The year selected in List2, "" for none.
  QString anoselecionado() const;
  // The quote in hand: t(0), the quote's year and the number selected;
  // nothing unless that makes the whole 5 + 2 + 3 characters.
  std::optional<QString> codigo() const;

 private:
  // Each workflow concern builds its own controls and connects its handlers
  // once the editor's controls stand.
  void montaaprovacao(ui::FormBuilder& b);
  void montadespesas(ui::FormBuilder& b);
  void montafinalizacao(ui::FormBuilder& b, QMenu* opcoes);
  // A text of digits as five of them with leading zeros; any other as typed.
  static QString cincodigitos(const QString& texto);
  // The form's menus and frames, made in the order it shows them; opc is
  // the options menu that later panels add to.
  void monta();
  QMenuBar* montamenus(ui::FormBuilder& b, QMenu*& opc);
  QHBoxLayout* montacabecalho(ui::FormBuilder& b);
  QGroupBox* montatopicos(ui::FormBuilder& b);
  QGroupBox* montaitens(ui::FormBuilder& b);
  QGroupBox* montaresumo(ui::FormBuilder& b);
  QGroupBox* montatotais(ui::FormBuilder& b);
  QHBoxLayout* montarodape(ui::FormBuilder& b);
  void montatextos(ui::FormBuilder& b);
  void montacontroles();
  void montapaineis(ui::FormBuilder& b);
  void montaimpressao(ui::FormBuilder& b, QMenu* opcoes);
  // The deletion of the quote in hand (cmd_click 3).
  void excluiorcamento();
  void legendaspaineis();
  void abreservicos(bool marcar);
  void abrevalores(const registers::ServicoExtra& e);
  void preenchelistas();
  // The grids on the quote in hand (`codigo`, empty for none).
  void apontagrades(const QString& codigo);
  void apontatopicos(const QString& codigo);
  void mostraaprovacoes();
  void proponhatopico();
  // The print format: 1 + the first option ticked, nothing for none.
  std::optional<int> formatoescolhido() const;
  // What the save takes from the boxes (its totals and rows aside).
  GravacaoTopico gravacaodatela() const;
  // The quote's header and log entry as the load read them (none stored
  // for a new quote), with what the boxes show of them now.
  void tomalinhas(const QString& chave, const db::LoadedRow& cabecalho, const db::LoadedRow& registro);
  // After a write of this form to the quote in hand: a row that write
  // created is taken as it stands; a stored one stays as held, the columns
  // it changed being no change of the user's.
  void seguelinhas();
  // No quote held (a cleared screen, a deleted quote).
  void esquecelinhas();
  // The header and the log entry as loaded or as the last save left them,
  // and what the boxes showed of each then (GravacaoTopico).
  db::ScreenRow cabecalholido_, registrolido_;
  db::ColumnValues cabecalhomostrado_, registromostrado_;
  // Refuses an incomplete quote code with the client-code message.
  std::optional<QString> codigoouaviso() const;
  // After a write that took the quote's number for good
  // (tomanumerotopico): the quote in hand becomes the one of the number
  // written, as a new one, and its user is told; false, with "Numero de
  // Orçamento Inválido!", when the client's year had no number left.
  bool adotanumero(const QString& natela, const NumeroNovo& gravado);
  // Whether the stored lines of quote `codigo` may change: under the
  // creator-only setting another user's quote is refused by its own header;
  // a closed quote is reopened only by a Yes and the release password.
  bool podemudar(const QString& codigo);
  // The totals update: the boxes, the approval marks and, when `grava`,
  // the header and the client's latest topic quote. Nothing without a
  // whole quote code or when the creator rule refused.
  std::optional<TotaisTopico> totaliza(bool grava);
  void guardatopico();
  void mostraitensdotopico(const QString& chave);
  void procuraitem();
  // The picker for a two-character code: a register's access code or a
  // product group.
  void escolhepelocodigo();
  void precodesconto();
  void precounitario();
  void gravaitem();
  void limpaitem();
  // The boxes and the header values a recount starts from.
  PedidoRecontagem pedidorecontagem() const;
  // Shows a recount: the summary boxes, then the refusal or the approval
  // marks. The totals, or nothing when refused.
  std::optional<TotaisTopico> mostratotais(const QString& chave, const RecontagemTopico& r);
};

}  // namespace sales

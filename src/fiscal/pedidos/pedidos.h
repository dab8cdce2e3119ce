#pragma once
// The note form "pedidos": one window that composes, edits and issues
// every kind of fiscal document in the mode tiponota (1 series U, 2
// series A, 3 NF-e, 4 service invoice, 5 NFC-e). Its typed values live in
// the text boxes t and the masked boxes m; leaving, entering or typing in
// one of them runs the field rules of the form (pedidos_exits.cpp,
// pedidos_keys.cpp, pedidos_client.cpp).

#include <QDate>
#include <QSize>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <initializer_list>
#include <vector>

#include "fiscal/nfe/geracao.h"
#include "fiscal/note_record.h"
#include "fiscal/rps/rps.h"
#include "fiscal/totais_nota.h"
#include "platform/db/money.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/masked_edit.h"

class QAction;
class QCheckBox;
class QFrame;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace db {
class DataControl;
class RecordSet;
class StagingLock;
}

namespace sales {
struct OrcamentoLido;
}

namespace ui {
class ClockTimer;
class DataGrid;
class FloatingPanel;
class FormBuilder;
class StepRunner;
}  // namespace ui

namespace nfse {
class Servico;
}
namespace nfe {
class Transmissor;
struct Autorizacao;
}

namespace fiscal {

struct IbsCbsDaNota;

class ListaAFazer;
struct LinhaItem;
enum class DestinoLinha;
struct LinhaImportada;
struct PecaImportada;

// The values the note's rules share with the composition, saving and
// emission of the same form.
struct EstadoNota {
  // aliquotaicms, aliquotaicmsst, fatoricmsst, creditoicms and the item's
  // percentualtributavel; the decimals are formatovalor's (aliquotasdalinha).
  AliquotasNota aliquotas;
  double interestadualcliente = 0;
  // The client whose state was told to have no ICMS rates: told once.
  QString clientesemaliquota;
  std::array<bool, 2> flagsnatureza{};  // bears ICMS; creates receivables
  // The IBS and CBS the customer pays on top of the note's total m(29), as
  // the totals last showed them: the document's total is their sum.
  db::Money acrescimoibscbs;
  bool naturezaentrada = false;
  bool notacarregada = false;
  // The number in t(11) was proposed by the form for a new note: a saved
  // header under it is another station's, never replaced by this note.
  bool notanova = false;
  QDate dataultimanota;
  int origemorcamento = 0;
  bool usarorcamento = false;
  double descontoorcamento = 0;
  QStringList orcamentosselecionados;
  bool clientepf = false;
  QString emailcliente;
  bool verificaratraso = false;
  db::Money baseretencao;
  bool numerodigitado = false;
  bool gradeligada = false;
  // The import in hand: the removal options in force (the services, the
  // products earlier notes of the quote hold) and how the quote keeps its
  // lines (0 plain, 1 a topic quote's topics, 2 plain lines all taken).
  bool encontrado = false;
  bool situacaoform = false;
  int modotopicos = 0;
  // The value of the note's new products, for its commission (novoss).
  db::Money totalnovos;
  QString formatovalor = QStringLiteral("###,##0.00");
  // The position in configuracao of the note number's digit count for
  // the kind of document in hand.
  int indicedigitos = 0;
  // What the last OK press left for the electronic note: the UTC offset of
  // its date-times, the purpose code (Combo7's first character), the
  // failed send (not 0) and whether the last certificate choice succeeded.
  QString fusohorario;
  // The XML file the last generation wrote.
  QString arquivoxml;
  int finalidadenfe = 0;
  int falhaenvionfe = 0;
  // The last send's answer carried the note's verdict (or refused it): no
  // receipt to fetch its result by.
  bool respostasincrona = false;
  bool certificadook = false;
  // The certificate the transmissions sign with, as the component names
  // it: the one chosen, or the one the last send signed with.
  QString nomecertificado;
  // The correction letter being written (its number), the one picked in
  // the panel's list, and the protocol of the last letter sent.
  int numerocce = 0;
  int cceescolhida = 0;
  QString protocolocce;
};

class pedidos : public ui::FormBase {
  Q_OBJECT
 public:
  pedidos();

  // The opening, the activation, a new note and the closing
  // (pedidos_opening.cpp). The opening fits the form to tiponota, makes
  // the company's fiscal folders, reads the setting files, fills the lists
  // and proposes the next number; a failing step is told and the next one
  // runs. The activation runs again each time the form regains the
  // activation, after message boxes and modal forms too. A new note
  // (iniciarnota, limpa: the form cleared first) clears the note in hand's
  // working items and proposes the next number; its steps skip their
  // failures silently.
  void Form_Load() override;
  void Form_Activate() override;
  void iniciarnota(bool limpa = false);

  EstadoNota estado;

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};
  ui::ControlArray<QLabel> l{QStringLiteral("l")};
  ui::ControlArray<QComboBox> c{QStringLiteral("c")};  // the cash box of each instalment
  ui::ControlArray<QCheckBox> chnota{QStringLiteral("chnota")};
  ui::ControlArray<QCheckBox> Check1{QStringLiteral("Check1")};
  ui::ControlArray<QLineEdit> Text4{QStringLiteral("Text4")};
  ui::ControlArray<QLineEdit> Text13{QStringLiteral("Text13")};
  ui::ControlArray<QRadioButton> op{QStringLiteral("op")};
  ui::ControlArray<QRadioButton> Option6{QStringLiteral("Option6")};
  ui::ControlArray<QRadioButton> Option7{QStringLiteral("Option7")};
  ui::ControlArray<QRadioButton> Option8{QStringLiteral("Option8")};
  ui::ControlArray<QLabel> Label14{QStringLiteral("Label14")};
  ui::ControlArray<QLabel> Label19{QStringLiteral("Label19")};
  ui::ControlArray<QPushButton> PR{QStringLiteral("PR")};  // the walk through the closing tabs

  // The frames. gr holds the whole working area: the header GroupXPFree4,
  // the item line Frame3D1, the items PAN0 and GroupXPFree3 "Finalização
  // da Nota" with the tabs SSTab1, whose pages are Frame3D2(0), GroupXPFree7,
  // GroupXPFree1(0), Frame3D2(1), GroupXPFree2(0) and the import declaration.
  QFrame* gr = nullptr;
  QGroupBox* GroupXPFree4 = nullptr;
  QGroupBox* Frame3D1 = nullptr;  // "Lançar Produtos"
  QFrame* PAN0 = nullptr;
  QGroupBox* GroupXPFree3 = nullptr;
  QTabWidget* SSTab1 = nullptr;
  ui::ControlArray<QGroupBox> Frame3D2{QStringLiteral("Frame3D2")};
  ui::ControlArray<QGroupBox> GroupXPFree1{QStringLiteral("GroupXPFree1")};
  ui::ControlArray<QGroupBox> GroupXPFree2{QStringLiteral("GroupXPFree2")};
  QGroupBox* GroupXPFree7 = nullptr;  // the carrier
  QGroupBox* Frame3 = nullptr;        // the service invoice, over the totals of tab 0
  QWidget* totaisnota_ = nullptr;     // those totals, hidden while the service invoice lies over them
  QHBoxLayout* linhaserie_ = nullptr;  // the header's row of the series
  QGroupBox* grs = nullptr;           // the electronic document, on tab 0
  QGroupBox* Frame3D7 = nullptr;      // "Nota Retorno"
  QGroupBox* Frame3D4 = nullptr;      // "Obs", the remarks
  QGroupBox* Frame5 = nullptr;        // the note referred to
  QGroupBox* Frame6 = nullptr;        // "Motivo para Substituição da Nota"
  QGroupBox* Frame7 = nullptr;        // "ECF REF"
  QGroupBox* Frame2 = nullptr;        // the environment Combo2 and the authoriser cbws
  QGroupBox* Frame4 = nullptr;        // "Horario de Verão"
  ui::ControlArray<QGroupBox> fr{QStringLiteral("fr")};  // fr(1) "Cancelada": op(4) "Sim", op(5) "Não"
  QLineEdit* Text1 = nullptr;         // the reason for cancelling, "Obs. cancelamento"
  QGroupBox* Gr8 = nullptr;           // the operation and taxation of a service invoice
  QComboBox* Combo2 = nullptr;        // "Homologação", "Produção"
  QComboBox* cbws = nullptr;
  QRadioButton* Option4 = nullptr;  // "Sim"
  QRadioButton* Option5 = nullptr;  // "Não"
  QLabel* Label3 = nullptr;         // "Obs. cancelamento"
  QLabel* Label8 = nullptr;         // "Requer Outlock"
  QLabel* Label15 = nullptr;
  QLabel* Label21 = nullptr;  // "Finalidade:"
  QLabel* Label23 = nullptr;  // "Operação:"
  QLabel* Label24 = nullptr;  // "Tributação"
  QLabel* Label25 = nullptr;  // "I.E Dest."
  QLabel* Label29 = nullptr;
  QPushButton* proxp = nullptr;            // "==>>"
  QPushButton* Command11 = nullptr;        // "Ver dados do cliente"
  QPushButton* CommandXPFree1 = nullptr;   // "Buscar autorização"
  QPushButton* CommandXPFree3 = nullptr;   // "Enviar Email"
  QPushButton* CommandXPFree4 = nullptr;   // "Excluir"
  void CommandXPFree4_Click();  // the stored note deleted, or the test environment purged
  QPushButton* CommandXPFree9 = nullptr;   // "...": the service list
  QPushButton* CommandXPFree19 = nullptr;  // "Imprimir boleto"
  QPushButton* CommandXPFree25 = nullptr;  // "Pesquisar Ultimas Notas"
  QPushButton* CommandXPFree33 = nullptr;  // "Carta CC-e"
  QPushButton* idanfe = nullptr;           // "Danfe"
  // The note's working items and their grid grd(0).
  db::DataControl* Movimentos = nullptr;
  ui::ControlArray<ui::DataGrid> grd{QStringLiteral("grd")};
  QLabel* Label2 = nullptr;   // "Nota Aberta", "Nova Nota", "Nota Fechada"
  QLabel* Label9 = nullptr;   // the note total m(29), the goods' value, as money
  // The note's IBS and CBS (their sum), empty for a note that carries
  // none, and the document's total ("Total:"): what its customer pays.
  QLabel* LabelIbsCbs = nullptr;
  QLabel* LabelApagar = nullptr;
  // An NFC-e's cash handed over (m(77)) and the change it gives.
  QWidget* Frame_recebido = nullptr;
  QLabel* LabelTroco = nullptr;
  QLabel* Label27 = nullptr;  // the client's state registration, or "VERIFIQUE"
  QLabel* l1 = nullptr;       // the document's total beside "Valor da Nota"
  QComboBox* Combo1 = nullptr;
  QComboBox* Combo3 = nullptr;
  QComboBox* Combo4 = nullptr;
  QComboBox* Combo5 = nullptr;
  QComboBox* Combo6 = nullptr;
  QComboBox* Combo7 = nullptr;
  QComboBox* Combo8 = nullptr;
  QComboBox* Combo9 = nullptr;
  QComboBox* Combo10 = nullptr;
  QComboBox* Combo11 = nullptr;
  QComboBox* Combo12 = nullptr;
  QComboBox* Combo13 = nullptr;
  QComboBox* Combo14 = nullptr;
  QComboBox* Combo15 = nullptr;
  QComboBox* cbUF = nullptr;
  QComboBox* cstipi = nullptr;
  QComboBox* cstpis = nullptr;
  QCheckBox* Check = nullptr;   // "Recalculo Automático"
  QCheckBox* Check3 = nullptr;  // "Iss Retido"
  QCheckBox* Check4 = nullptr;  // "Nota de Importação"
  QCheckBox* Check5 = nullptr;  // "Zerar"
  QCheckBox* Check7 = nullptr;  // "Cadastrar Este Cliente"
  QCheckBox* CheckboxXPFree1 = nullptr;
  QCheckBox* CheckboxXPFree2 = nullptr;
  QCheckBox* CheckboxXPFree3 = nullptr;  // "5 Casas decimais"
  QPushButton* CM = nullptr;             // "&OK"
  QPushButton* CommandXPFree14 = nullptr;
  QPushButton* CommandXPFree15 = nullptr;
  QPushButton* CommandXPFree16 = nullptr;
  QPushButton* CommandXPFree17 = nullptr;
  QPushButton* CommandXPFree22 = nullptr;  // beside the batch protocol t(82)
  QPushButton* CommandXPFree10 = nullptr;
  QPushButton* CommandXPFree18 = nullptr;
  QPushButton* CAncelarnf = nullptr;

  // Floating panels.
  ui::FloatingPanel* vbf = nullptr;  // the client summary
  QSlider* Slider1 = nullptr;
  ui::ClockTimer* Timer3 = nullptr;
  QPushButton* CommandXPFree31 = nullptr;  // "feche"
  ui::FloatingPanel* vbActiveContainer1 = nullptr;  // the number invalidation: Text4(0) to (2)
  ui::FloatingPanel* vbact = nullptr;               // the certificate t(43) and the transmission pictures
  QLabel* Image1 = nullptr;
  QLabel* Image2 = nullptr;
  ui::ClockTimer* Timer2 = nullptr;
  ui::FloatingPanel* vbActiveContainer6 = nullptr;  // the consumer of an NFC-e
  QPushButton* Command10 = nullptr;  // "Pronto"
  ui::FloatingPanel* pannfse = nullptr;
  QLineEdit* Text5 = nullptr;
  QPushButton* CommandXPFree11 = nullptr;  // "Consultar"
  ui::FloatingPanel* panvisio = nullptr;
  QPushButton* CommandXPFree6 = nullptr;  // "Continuar..."
  QPushButton* CommandXPFree7 = nullptr;  // "Cancelar"
  // The service kinds of a service line and the three prices of an extra service.
  ui::FloatingPanel* panserv = nullptr;
  QCheckBox* ch0 = nullptr;
  QCheckBox* CH1 = nullptr;
  QCheckBox* CH2 = nullptr;
  QCheckBox* CH3 = nullptr;
  QCheckBox* CH4 = nullptr;
  QCheckBox* CH5 = nullptr;
  QCheckBox* CH6 = nullptr;
  QPushButton* OK = nullptr;
  ui::FloatingPanel* panserv1 = nullptr;
  QCheckBox* c1 = nullptr;
  QCheckBox* C2 = nullptr;
  QCheckBox* c3 = nullptr;
  QCheckBox* Check3D1 = nullptr;
  QPushButton* Command3D1 = nullptr;
  ui::FloatingPanel* PANNATURA = nullptr;
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QPushButton* perf = nullptr;  // "Ok"
  QGroupBox* grfd = nullptr;    // "Fazer Estas Notas"

  // The billing worklist in grfd and the client checks of a billing
  // (pedidos_worklist.cpp). The list shows the quotes waiting for a note;
  // "Atualizar" reloads it, "Baixar" takes the ticked ones off the
  // worklist, "Ok" starts the note of the ticked ones. The frame sits folded
  // at the right and unfolds under the mouse, except on an NFC-e.
  ListaAFazer* ListView1 = nullptr;
  QPushButton* CommandXPFree26 = nullptr;  // "Ok"
  QPushButton* CommandXPFree27 = nullptr;  // "Baixar"
  QPushButton* CommandXPFree28 = nullptr;  // "Atualizar"
  QLabel* Label28 = nullptr;
  void CommandXPFree26_Click();
  void CommandXPFree27_Click();
  void CommandXPFree28_Click();
  // The frame folded at the right, or unfolded to the left and brought to the front.
  void abregrfd();
  // Folded it stands in the room the header's first rows keep free at
  // their right; unfolded it grows to the left from the same right edge.
  // Either way it follows the form as it is resized.
  void posicionagrfd();
  void Form_Resize() override { posicionagrfd(); }
  bool grfdaberto_ = false;
  // The window no larger than the form's size or what its boxes in sight need.
  static constexpr QSize TamanhoDoFormulario{1340, 638};
  void ajustajanela();
  bool event(QEvent* e) override;
  QLayout* topocabecalho_ = nullptr;  // the header's rows beside the folded frame
  // The check panel: a ticked box is a field missing or wrong, 0 to 5 the
  // client's, 6 to 11 its billing company's; Timer5 hides it after 5 s.
  ui::FloatingPanel* vbActiveC7 = nullptr;  // "Empresa de Faturamento"
  ui::ControlArray<QCheckBox> Check8{QStringLiteral("Check8")};
  ui::ClockTimer* Timer5 = nullptr;
  void Timer5_Timer();
  // The import panel panvisio (pedidos_import.cpp): "Usar o Orçamento"
  // (chnota(0)) enables or greys the options 1 to 10; "Cancelar" hides the
  // panel and imports nothing. "Continuar..." loads the client, imports the
  // quote's lines and, when asked and recorded, its order's replaced parts,
  // then names the salesman and shows the items; a failure is told ("Erro:
  // 13 Na Linha: 40") and ends it.
  void chnota_Click(int Index);
  void CommandXPFree6_Click();
  void CommandXPFree7_Click();
  // The note's items from the quote in t(0) or the picked quotes (indice
  // 1) or from the parts withdrawn for its order (3): the quote's discount,
  // order number and payment terms on the form, each row loaded into the
  // item entry as the options ask and added by the item routine. A Cancel
  // at a twin question ends it; a failure is told ("ERRO NA LINHA: 30",
  // titled "Formagrade") and ends it, the lines added staying.
  void Formagrade(int indice);
  // One quote line into the item entry as a user would type it, with its
  // register's unit, NCM and approximate tax and, for a product, its lot;
  // each failing step is told ("errca") and the next one runs.
  void preencheitemimportado(const LinhaImportada& linha);
  // The working line current in Movimentos adds its total to totalnovos
  // when its product group's description holds "NOVOS"; services (codes
  // "1" and "6"), groups missing or without a description and lines
  // without a total add nothing.
  void novoss();
  // The consumer of an NFC-e (pedidos_consumer.cpp): leaving the CPF box
  // looks the buyer up in the client register, leaving the state box finds
  // the municipality code; "Pronto" adds a buyer the register lacks when
  // Check7 asks and closes the panel; "Ver dados do cliente" opens it.
  void Text13_LostFocus(int Index);
  void Command10_Click();
  void Command11_Click();
  // The client in rsclientes, and its billing company when it has one,
  // hold every field a note needs; blanks inside an e-mail are removed and
  // saved. A gap ticks its box and shows the panel.
  bool verificacliente();
  // The ticked quotes into orcamentosselecionados, each client checked and
  // a linked one swapped for its billing company; t(0) gets the quote (or
  // that company's code). False, with the user told, when none can be billed.
  bool buscaclientefat();

  ui::ClockTimer* Timer1 = nullptr;  // the item and totals step
  // Query runners: the tax situations and the lots of the line's material.
  db::DataControl* situacao = nullptr;
  db::DataControl* lotes = nullptr;
  QAction* cce = nullptr;  // "Emitir Carta Correção CC-e"
  QAction* conscli = nullptr;
  QAction* novant = nullptr;    // "Nova Nota", F5
  QAction* salvarnt = nullptr;  // "Salvar a Nota", F2
  QAction* bol = nullptr;       // "Boletos", Ctrl+B
  QAction* criasimt = nullptr;  // "Criar Arquivo Sintegra"
  QAction* redf = nullptr;      // "Criar arquivo Redf"
  QAction* sai = nullptr;       // "Sa&ir", F12
  QAction* pegcan = nullptr;    // "Pegar Protocolo de Nota Cancelada"
  QAction* nduloo = nullptr;    // "Pegar protocolo de Nota em Duplicidade"

  // Kept before: the remarks and the natures register.
  QAction* nat = nullptr;                  // "Cadastrar Natureza de Operação", F3
  QPushButton* Command1 = nullptr;         // "...": the natures
  QGroupBox* Frame1 = nullptr;             // "Descrição dos serviços e Observações."
  QPlainTextEdit* t49 = nullptr;           // t(49)
  QPlainTextEdit* t16 = nullptr;           // t(16), the remarks
  QPushButton* CommandXPFree20 = nullptr;  // "Cadastrar Observações", remarks box
  QPushButton* CommandXPFree21 = nullptr;  // "Selecionar Observações", remarks box
  QPushButton* CommandXPFree23 = nullptr;  // "Selecionar Observações", by the note's kind
  QPushButton* CommandXPFree24 = nullptr;  // "Cadastrar Observações", service description

  // Shows the remarks register with the target; to pick when escolha.
  void observacoes(const QString& alvo, bool escolha);

  // The service kinds' OK, the item grid with its lots and the nature
  // panel (pedidos_panels.cpp).
  ui::DataGrid* table1 = nullptr;     // the natures of PANNATURA
  db::DataControl* DATA2 = nullptr;  // under table1, always on mestre1
  // Composes the service line from the ticked kinds, or makes it the
  // service's related material.
  void Ok_Click();
  // The ST cell of grd(0): none on a service line; an edited one checked
  // against the tax situations, its rate stored under a taxed nature.
  void grd_BeforeColEdit(int Index, int ColIndex, int& Cancel);
  void grd_AfterColEdit(int Index, int ColIndex, const QString& texto);
  // Double-click or Enter on a line: deletes it with its twins, or gives a
  // line without a lot its lot, checked against the stock lots.
  void grd_DblClick(int Index);
  void grd_KeyPress(int Index, int& KeyAscii);
  // The nature panel: its two orders, the choice by double-click or Enter
  // (which sets every item's CFOP and recomputes the note) and by "Ok"
  // (which zeroes the tax boxes and, untaxed, the items' tax).
  void Option1_Click();
  void Option2_Click();
  void table1_DblClick();
  void table1_KeyPress(int& KeyAscii);
  void perf_Click();
  // The list of the panel as it shows: every nature in code order.
  void abrenaturezas();
  // F3 and "...": the natures register, when the main window grants it;
  // "..." then reads the panel's list again. natur shows the register.
  void nat_Click();
  void Command1_Click();
  bool natur();
  // A double-click on "Orçamento:" (l(0)) or "Vendedor" (l(2)) unlocks the
  // quote or the salesman box.
  void l_DblClick(int Index);

  // The text of t(i), of the multi-line boxes t(16) and t(49) too.
  QString texto(int Index) const;
  void escreve(int Index, const QString& valor);
  // The boxes m(i) cleared to zero, each as its kind shows it (zerodacaixa).
  void zera(std::initializer_list<int> caixas);

  // The field rules of the text boxes.
  void t_LostFocus(int Index);
  void t_Change(int Index);
  void t_GotFocus(int Index);
  void t_KeyDown(int Index, int& KeyCode, int Shift);
  void t_KeyPress(int Index, int& KeyAscii);
  void t_MouseMove(int Index);
  // The keys of the masked boxes.
  void m_GotFocus(int Index);
  void m_KeyDown(int Index, int& KeyCode, int Shift);
  void m_KeyPress(int Index, int& KeyAscii);
  // The exit rule of the masked boxes.
  void m_LostFocus(int Index);

  // The combo boxes of the item line and the header.
  void Combo4_LostFocus();
  void combo_KeyPress(int& KeyAscii);
  // Places the client panel at its place, or beside the composition panel
  // when that one stands there: the two never cover each other.
  void posicionacliente();
  void recolhegrfd();
  // The price boxes of an extra service and the service kinds.
  void precoextra_Click(QCheckBox* caixa);
  void Check3D1_Click();
  void Command3D1_Click();
  void tiposervico_Click(int tipo);
  // Reads the client row and the import box; nothing to change yet.
  void verificaimportacao();

  // A line queued by the line total is added at once: the save and the
  // closing of the form call it before their own work.
  void concluilinha();

  // The closing tabs (pedidos_tabs.cpp): the focus of the tab shown, the
  // walk, the note's purpose and the money format.
  void SSTab1_Click();
  void PR_Click(int Index);
  void proxp_Click();
  void Combo7_Click();
  void CheckboxXPFree3_Click();

  // The menu, the slips, the panels and the closing (pedidos_commands.cpp).
  void novant_Click();
  void bol_Click();
  void criasimt_Click();
  void redf_Click();
  void CommandXPFree19_Click();
  // The note's slips registered with the online slip service as service
  // titles; false when they were not (the reason was told).
  bool registraboletos(const QString& numero);
  // "...": the service-list register, then its items again in Combo1.
  void CommandXPFree9_Click();
  // Combo1 holds every service-list item, the first one chosen.
  void carregalistaservicos();
  // The client panel hides, its countdown stopped (its close box, "feche", a mouse move over it).
  void fechavbf();
  void Timer3_Timer();
  void Timer2_Timer();
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  // Told of each outside routine the note's steps start (the stock
  // write-off, the item save, the receivables, the print, the document's
  // build, the cancellation), by name and argument; unset, nobody is told.
  std::function<void(const QString&)> aochamar;
  void chama(const QString& chamada) const {
    if (aochamar) aochamar(chamada);
  }
  void Timer1_Timer();
  // "Recalcular": an instalment without days loses its amount (the first
  // takes the whole total), then the recount runs on Timer1's next tick.
  // It records its call here, as the recalculation does.
  void CommandXPFree14_Click();
  // The note's taxes and totals rebuilt from its working items when a
  // freight, insurance, other-cost, deduction or retention box is left: the
  // costs spread over the goods lines (kinds 1, 3 and 5), the question
  // whether the ICMS and IPI follow the goods, then the totals the item
  // routine computes. A failure is told ("errcalc recalcule") and the next
  // step runs.
  void recalcule();
  // --- The search of saved notes and the service-invoice buttons (pedidos_search.cpp)
  // The search panel lists the newest notes of the document type in
  // DataGrid1 through rsgeral3 ("Pesquisar Ultimas Notas", "+20", "Ultimas
  // 60"; a failing statement is skipped), finds one by the number typed in
  // Text11 ("Ok") and hands a double-clicked row's number to the consult
  // panel pannfse, whose "Consultar" (or Enter in Text5) reloads that note
  // through the exit of t(11). "Editar" lets the grid's cells be typed
  // into; nothing typed there reaches the database.
  ui::FloatingPanel* vbActiveContainer5 = nullptr;  // "Ultimas 60 Notas"
  QLabel* Label33 = nullptr;                        // "Localizar Uma:"
  QLineEdit* Text11 = nullptr;
  QPushButton* Command5 = nullptr;  // "Ok"
  QPushButton* Command3 = nullptr;  // "+20"
  QPushButton* Command4 = nullptr;  // "Ultimas 60"
  QPushButton* Command7 = nullptr;  // "Pegar Protocolo", shown by an NF-e list only
  QCheckBox* Check6 = nullptr;      // "Editar"
  ui::DataGrid* DataGrid1 = nullptr;
  QAction* constnfe = nullptr;  // "Consultar Nota", F9
  // How many notes the list shows: 0 until the first list, which takes 60;
  // "+20" stops at the largest count it can hold (32767).
  qint16 linhasdalista = 0;
  void CommandXPFree25_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Check6_Click();
  void DataGrid1_DblClick();
  // "Consultar Clientes": the quick search's client into t(0) and t(2),
  // then the exit of t(0). "Consultar Nota": the consult panel, emptied.
  void conscli_Click();
  void constnfe_Click();
  // The consult panel: the number in Text5 as the type's note (or, for a
  // service invoice by its municipality's number, as that number) into
  // t(11), its exit run, the panel hidden.
  void CommandXPFree11_Click();
  void Option8_Click(int Index);
  void Text5_KeyPress(int& KeyAscii);
  // "Enviar Rps" runs the OK road with the wait panel's text widened;
  // "consultar Rps" asks the city for the batch sent; "Cancelar NFSe"
  // cancels the service invoice and, once t(84) holds the cancellation's
  // date, deletes the note's receivables.
  void CommandXPFree10_Click();
  void CommandXPFree18_Click();
  void CAncelarnf_Click();
  // The service-invoice component each web-service call creates
  // (fiscal/nfse/componente.h, over the certificate folder of the note in
  // hand); the tests put a scripted one.
  std::function<std::unique_ptr<nfse::Servico>()> componentenfse;
  std::unique_ptr<nfse::Servico> novocomponentenfse();
  // -- The batch send and the batch consult (pedidos_nfse.cpp) --
  // enviarloterps sends the batch of arquivoxml to the city: received, the
  // protocol goes to t(45), t(82) and the note's row with the receipt
  // date-time (t(81)), and "Enviar Rps" is disabled; otherwise
  // estado.falhaenvionfe is not 0 (the status's number, or -1 when it has none, the receipt
  // date does not read or the send failed) and the error log "Lote_" +
  // note + "-Err.TXT" of the client folder is written and opened.
  void enviarloterps();
  // consultaloterps asks the city for the result of the batch of t(82):
  // directly through the component, or, with the transmitter's folder
  // set, by a request handed to the transmitter and its reply waited for
  // (the installation's bound; "consultar Rps" and "Cancelar NFSe" disabled
  // meanwhile). An issued invoice records its number, verification code
  // and emission date on the note and the form; a refusal is told and
  // filed. Files named by a reply are written only when the name is safe.
  void consultaloterps();
  // The consult request of layout 1 (ABRASF / GINFES v03) or 2 (DSF)
  // written into the client folder ("nfse_" + CNPJ + "_" + note +
  // "-ped-loterps.xml") and, with the transmitter's folder set, copied
  // into its request folder. False when it was not written or handed over.
  bool gerapedidoconsulta(int layout, const QString& cnpj, const QString& cidade, const QString& protocolo);
  // The consult's or the last direct cancellation's answer and error text
  // as the component gave them.
  QString txtparametros;
  QString txterros;
  // The service note issued through the national NFS-e issuer, where the
  // company's setting sends it (fiscal/nfse/nacional_record.h): the saved
  // note, the certificate chosen into t(43), the signed DPS sent to the
  // environment's address of the installation; an NFS-e issued (or found
  // issued by the note's DPS) puts its number in Label14(35) and its
  // processing date in t(83) and disables "Enviar Rps"; otherwise
  // estado.falhaenvionfe is -1 and the refusal is told with the issuer's
  // codes.
  void emitenfsenacional();
  // The note's NFS-e asked of the national issuer: by its key, shown in
  // Text3 and kept in the client's folder; or, sent without an answer, by
  // its DPS, an NFS-e found being recorded as its emission records it.
  void consultanfsenacional();
  // The NFS-e of the national issuer cancelled by its event, with the
  // reason entry of Combo6 (and the remark of Text1 as its text when it
  // has 15 characters or more); recorded on the note as the city's
  // cancellation is, its date in t(84) and t(63). True when cancelled.
  bool cancelanfsenacional(const QString& entrada);
  // -- end of the batch send and consult --
  // -- The service-invoice cancellation (pedidos_nfse_cancela.cpp) --
  // The NFS-e of the note in hand (Label14(35)) cancelled at the city with
  // the code and reason of Combo6: directly through the component's
  // CancelarNota, or, while pastauninfe is set, by a request handed to the
  // outside transmitter and its reply waited for. Only a cancellation the
  // city confirmed is recorded on the note's own row (cancelada, motivo,
  // data cancelamento) and puts its date-time into t(84); true then. A
  // start while a cancellation is waiting is refused, and the cancel and
  // consult buttons stay disabled during the wait.
  bool cancelanfse();
  // A cancellation is waiting for the transmitter's reply.
  bool cancelandonfse = false;
  // -- end of the service-invoice cancellation --
  QPlainTextEdit* Text3 = nullptr;  // the reply box of the wait panel vbact (a conversion's errors too), hidden until shown
  // --- The saved note back on the form (pedidos_reload.cpp) -------------------
  // The note rsnotas stands on, put back into the boxes: with no row only
  // the working items of the number in t(11); with one "Nota Fechada",
  // every saved value in its box and the note's items back among the
  // working items and in the grid. Both end with the recipient's
  // registration indicator and etapa 0. Errors reach the caller.
  void Remonta();
  // The note's header row as the form loaded it (Remonta) or as its own
  // last save left it: a save writes only over that row.
  db::ScreenRow notanatela_;
  // The reload's first stretches, in their order: the note's order, dates,
  // salesman, number, client, nature and ICMS amounts; an NF-e's or NFC-e's
  // series, tax situations and indicators; a series A note's or service
  // invoice's ISS, city number, verification code, dates and buttons; the
  // totals, carrier, freight, first instalments, volumes, first returned
  // note and remarks; the order numbers, other returned notes, later
  // instalments, due dates and withheld taxes.
  void remontacabecalho(const db::RecordSet& n);
  void remontaeletronica(const db::RecordSet& n);
  void remontaservico(const db::RecordSet& n);
  void remontatotais(const db::RecordSet& n);
  void remontaparcelas(const db::RecordSet& n);
  // A box of the reload and the column it shows, in their order: a text
  // box of t, empty for null (Texto) or "0" (Prazo), or a masked box of m,
  // "0" for null (Mascara).
  enum class Caixa { Texto, Prazo, Mascara, Parcela };
  struct CampoNota {
    Caixa caixa;
    int indice;
    const char* coluna;
  };
  void remontacampos(const db::RecordSet& n, std::initializer_list<CampoNota> campos);
  // The stretches of the reload after the totals, in their order
  // (pedidos_reload_tail.cpp): the coupon, references, import data and
  // electronic status; the cash registers, wallets and cancelled flag; a
  // service invoice's withholdings; the items; the closing exemption check.
  void remontafiscal(const db::RecordSet& n);
  void remontacaixas(const db::RecordSet& n);
  void remontaretencoes(const db::RecordSet& n);
  void remontaitens(const db::RecordSet& n);
  void verificaisento();
  // verificaisento is also the client exit's check: the client rsclientes
  // stands on decides Combo12 and Label27 (null "VERIFIQUE" and indicator
  // 9; exactly "ISENTO" indicator 2, no caption and the register's
  // "ISENTO" emptied by limpaisento; blanks indicator 2; any other text
  // indicator 1 and the text); no client row, nothing.
  //
  // The substitution reason motivosubst of a service invoice into
  // Combo15: null the first item, else the item whose whole text or first
  // 20 characters the stored text is (indiceaux left on it, or on the
  // count), else the text as stored.
  void motivodasubstituicao(const db::RecordSet& n);

  // --- The OK road (pedidos_emission.cpp) -------------------------------------
  // "&OK" and "Salvar a Nota" (F2): the line in hand added, the setting
  // files of the electronic types, every check of the note with its
  // message, tab and focus, the cancellation marked on the form, the
  // printed form's capacity, the confirmation, the NCM, the header save and
  // the item step of its result, the electronic note's generation and
  // sending or the service invoices' batch, and the bank slips. A refusal
  // ends the press; a failing statement is told ("Erro: N - D linha : L",
  // titled "cm_click") and the next one runs. While it runs its buttons and
  // menus are disabled and a second press does nothing.
  void CM_Click();
  // The "Cancelada" options (4 "Sim", 5 "Não") and the freight ones (2, 3),
  // when one is selected: on a service invoice "Sim" disables "Enviar Rps"
  // and enables "Cancelar NFSe", another enables "Enviar Rps" again; on the
  // other types "Sim" sends the focus to the reason Text1.
  void op_Click(int Index);
  // The item step of the header save's result: 2, 3 and 4 save the items
  // in mode 1, 2 and 3; 5 deletes the note's receivables; 0 and 1 (a
  // refused save) do nothing. True when the road goes on (2, 3, 4 and any
  // other code), false when the press ends (0, 1, 5, and 4 on a service
  // invoice, whose issued NFS-e only the city cancels).
  bool passositens(int resultado);
  // The cancellation marked on the form (marcada: "Sim" on a stored note,
  // confirmed), once the header save carried it out (5, or 3 for a printed
  // note): the quote leaves the worklist and a printed note's receivables
  // of all ten instalments go (the item step of 5 deletes the others').
  // A cancellation asked and not carried out (4) leaves both, tells the
  // user so (on a service invoice, that "Cancelar NFSe" asks the city) and
  // turns the option back to "Não", as the note is stored.
  // Any other result leaves both.
  void concluicancelamento(int resultado, bool marcada);
  // The road steps the last press ran, in order (1 to 22).
  QList<int> passosemissao;

  // The saved note's products out of stock lot by lot (stock_writeoff_record.h),
  // unless its nature is an entry one or it is marked cancelled. A refused
  // product (its message titled titulomsg) or a failed statement ("Erro: N
  // na linha..: L") answers false with nothing of the call written.
  bool baixaestoquenota();
  // The saved note's items step, by the header save's mode: 1 marks the
  // client of the year and replaces the note's final item rows (one
  // transaction; a failure is told in the "Errgrav" box and no row
  // changes); 1 to 3 then read the nature: one that creates receivables
  // has its commissions computed and, unless it is an entry nature, its
  // receivables removed and made again (in homologation after a
  // question), apagaconta, the commissions and geracontasreceber as one
  // transaction; mode 3 (a cancellation asked and not carried out) leaves
  // the note's receivables and commissions as they are, since the note
  // stands; every mode ends with the print step.
  void gravaitensnota(int modo);
  // The print step of a saved note: a printed note offers to print now
  // ("Imprimir esta Nota Agora?"; No ends it) and, prepared, is printed on
  // nota (mode 1) or nota1 (mode 2) titled "Nota Fiscal"; an electronic one
  // is staged silently. The staging lock is held from the preparation to
  // the end of the print; a failed preparation prints nothing. An error is
  // told ("Erro N na linha: L", titled "imprerr") and the step after runs.
  void imprimenotaagora();
  // The print step the items save runs when set in place of its own: the
  // road's and the items save's tests record it there.
  std::function<void()> passoimpressao;
  // The note of t(11) staged for its document, under the station-wide
  // staging lock it takes into `trava` (pedidos_print.cpp): the staging
  // emptied (EXCLUI_NOTA), the company of the note loaded with its
  // letterhead, the note's header staged by the procedure of its mode
  // (fiscal::procedimentodeimpressao), its approximate tax onto the staged
  // header (modes 1 to 4) and, for a printed note (modes 1 and 2), its
  // print lines; lines beyond the form's 30 products or 20 services are
  // told. A failing step is told ("Erro:N text na linha:L", titled
  // "Prepararnota") and the next one runs. False when anything failed
  // (or another station kept the lock): then nothing is to be printed.
  bool Prepararnota(std::optional<db::StagingLock>& trava);
  // Builds the saved note's NF-e or NFC-e file (fiscal/nfe/geranfe.h) with
  // what the form holds beside the stored note; 1 when written, the key
  // then in t(44) and "Gerada" ticked.
  int geraxmlnfe(const QString& numero);
  // The builder the generation calls; the road's tests put their own.
  std::function<GeracaoNfe(int tiponota, const QString& numero, const EscolhasNfe& escolhas)> geradornfe;
  // "Gerar Nfe": the file of a saved NF-e, nothing sent.
  QAction* geranf = nullptr;
  void geranf_Click();
  // Lets the user choose the signing certificate through the component;
  // an NF-e, NFC-e or service note records it (certificado.txt of its
  // certificate folder, certificadook). The chosen name, or empty after
  // the refusal's box ("Certificado Digital").
  QString escolhecertificado();
  // The certificate of a transmission that takes the one chosen in this
  // run when the form has one (certificadoemuso), else asks the chooser:
  // false, the pointer at rest, when none was chosen.
  bool certificadodasessao();
  // The certificate the form's transmissions sign with: the one its last
  // choice or send took (nomecertificado), which no activation rewrites;
  // before any, the name t(43) shows.
  QString certificadoemuso() const;
  // The NF-e component each transmission creates (fiscal/nfe/componente.h,
  // over the certificate folder of the note in hand); the tests put a
  // scripted one.
  std::function<std::unique_ptr<nfe::Transmissor>()> componentenfe;
  std::unique_ptr<nfe::Transmissor> novocomponentenfe();
  // -- The NF-e transmission (pedidos_transmissao.cpp) --
  // Signs and sends the generated NF-e or NFC-e of the form (its file in
  // the client folder) as a batch: the signed document beside it, the
  // receipt in t(45), the request and reply in Text2 and Text3. A received
  // batch (103) marks the header row (assinada only in production) and the
  // form as transmitted; the layer's own failures set falhaenvionfe and
  // offer the error log, as a rejection does; a reception out of order is
  // told. The file missing is told and nothing is sent. From the day the
  // settings give for the environment and model (and whenever the
  // authority answers the batch with 129) the note goes alone and
  // synchronously instead (autorizasincrona).
  void assinaenvianfe();
  // The synchronous authorisation of the note whose generated file is
  // `arquivo`: signed, the signed file written and the note kept in
  // AUTORIZACOES PENDENTES before the request leaves (a note kept there
  // from before goes again as it is, asked about by its key first); the
  // verdict recorded as bautoriza records it, the note marked transmitted
  // under the authorisation's protocol (t(45)). A lost answer the query by
  // the key did not settle keeps the note pending and is told, as are a
  // duplicate of another content and another note of the number (539),
  // which change nothing. An answer by receipt (103) goes on as a batch.
  void autorizasincrona(const QString& arquivo);
  // What the authority answered for the note (a batch's result or a
  // synchronous verdict), recorded as bautoriza says; xml the signed note.
  void registraveredito(const nfe::Autorizacao& a, const QString& xml);
  // Fetches the result of the sent batch by the receipt in t(45): an
  // authorised note gets its protocol and date (autorizacao, t(46)), its
  // procNFe and PDF paths, and its quote the note number; a denial
  // (101, 205, 302) marks the note transmitted and held; the procNFe is
  // written for both. The receivables go on a denial or a rejection only:
  // a batch in processing, not found, a service out of order or a failure
  // of the layer is no verdict and keeps them. An error is told in the
  // "bautoriza" box.
  void bautoriza();
  // The request data area of the last call, beside the reply box Text3.
  QPlainTextEdit* Text2 = nullptr;
  // "Buscar autorização": a certificate chosen first unless one was in
  // this run and t(43) names it, then bautoriza.
  void CommandXPFree1_Click();
  // "Gravar Protocolo" / "Apagar Protocolo" of a service note: the batch
  // protocol of t(82) recorded on the note, or cleared on every note of
  // that batch, within the company and with the save right.
  void CommandXPFree22_Click();
  // "Consultar Na Receita": the listed note's access key on the clipboard
  // and the national portal's query page in the browser form.
  QPushButton* Command8 = nullptr;
  void Command8_Click();
  // "Emitir Cupom Fiscal" (F4): no action.
  QAction* emitc = nullptr;
  void emitc_Click();
  // The environment box: Enter moves on, leaving it sets ambiente (1
  // "Produção", 2 anything else).
  void Combo2_LostFocus();
  // -- end of the NF-e transmission --
  // -- Protocols and invalidation (pedidos_protocolo.cpp) --
  // Cancels the NF-e in hand at the authority: the event with its key
  // t(44), the protocol (the first 15 characters of t(46)) and the reason
  // Text1 of at least 15 characters. Registered (135, 155): the reply kept
  // as <key>-procNFe-can.XML, the event's protocol and date in t(63) and
  // the header's [cancelamento]; true. Anything else, a check that fails or
  // no certificate: false, the note unchanged.
  bool cancelanfe();
  // Whether the authority holds the note of t(44) cancelled (status 101);
  // its reply is left in textoaux and Text3, the request in Text2.
  bool cancelanfeX();
  // "Pegar Protocolo" (the list's current row, NF-e or NFC-e) and "Pegar
  // protocolo de Nota em Duplicidade" (the note on the form, NF-e): the
  // authority's answer for a signed note recorded on its row.
  void Command7_Click();
  void nduloo_Click();
  // "Pegar Protocolo de Nota Cancelada": the cancellation of the note on
  // the form, asked through cancelanfeX, recorded in [cancelamento] and t(63).
  void pegcan_Click();
  // The number invalidation: "Inutilizar Numero de Nfe" and "Inutilizar
  // Nota" open its panel; "Confirma!" invalidates the number of Text4(0)
  // with the date of Text4(1) and the reason of Text4(2), under the model
  // and series of the form's type (NF-e 55, NFC-e 65).
  QAction* inutiliz = nullptr;
  QPushButton* Command6 = nullptr;         // "Inutilizar Nota"
  QPushButton* CommandXPFree2 = nullptr;   // "Confirma!"
  QLabel* resultadoinutilizacao = nullptr;  // the last invalidation's protocol and date
  void inutiliz_Click();
  void Command6_Click();
  void Text4_GotFocus(int Index);
  void Text4_KeyPress(int Index, int& KeyAscii);
  void CommandXPFree2_Click();
  // -- end of protocols and invalidation --
  // --- Correction letters (pedidos_cce.cpp) ----------------------------------
  // "Emitir Carta Correção CC-e" and "Carta CC-e" open the panel vbacc
  // with the note's letters and the next number; "Ok" sends the letter
  // of Text7, "NOVA" proposes the next number, a double click picks a
  // letter of the list.
  ui::FloatingPanel* vbacc = nullptr;      // "Carta de Correção Eletrônica"
  QLabel* Label16 = nullptr;               // "Número desta Carta " n " Max:20"
  QPlainTextEdit* Text7 = nullptr;         // the correction
  ui::DataGrid* DataGrid2 = nullptr;       // the note's letters, newest first
  QPushButton* CommandXPFree13 = nullptr;  // "Ok"
  QPushButton* CommandXPFree30 = nullptr;  // "NOVA"
  QPushButton* CommandXPFree29 = nullptr;  // "Imprimir CC-e"
  QPushButton* CommandXPFree12 = nullptr;  // "Enviar Email ao Cliente"
  void cce_Click();
  void CommandXPFree33_Click();
  void CommandXPFree30_Click();
  void CommandXPFree13_Click();
  void DataGrid2_DblClick();
  // --- The fiscal documents' prints (pedidos_danfe.cpp) ----------------------
  // "Danfe": the DANFE, the NFC-e document or the service invoice of the
  // stored note of t(11); "Imprimir CC-e": the letter picked, its print
  // tables and company values prepared by preparacce.
  void idanfe_Click();
  void CommandXPFree29_Click();
  // The letter cceescolhida of the NF-e of t(11) staged for the template
  // cce under the staging lock it takes into `trava`: the staging emptied,
  // the company in hand's values and letterhead loaded (a company without
  // a row keeps them), gravacce (several companies) or gravacce1. A failing
  // step is told ("ERRO N NA LINHA L", titled "errprin2") and the next one
  // runs. False when anything failed: then nothing is to be printed.
  bool preparacce(std::optional<db::StagingLock>& trava);
  // --- The fiscal documents' mail (pedidos_email.cpp) ------------------------
  // "Enviar Email ao Cliente" (the letter or the cancellation) and
  // "Enviar Email" (the authorised NF-e or the service invoice).
  void CommandXPFree12_Click();
  void CommandXPFree3_Click();
  // --- The XML export of a period (pedidos_exportacao.cpp) -------------------
  // "Separar Nfes por Periodo" opens vbActiveContainer2; "Ok" copies the
  // period's files into the dated export folder, "Abrir a Pasta" opens it.
  QAction* sepnfe = nullptr;
  ui::FloatingPanel* vbActiveContainer2 = nullptr;
  QLineEdit* txtin = nullptr;   // "Inicio:"
  QLineEdit* txtfin = nullptr;  // "Final:"
  ui::ControlArray<QRadioButton> Option3{QStringLiteral("Option3")};  // "NFe", "NFSe"
  ui::ControlArray<QCheckBox> Check2{QStringLiteral("Check2")};       // XML, signed XML, processed XML
  QPushButton* CommandXPFree5 = nullptr;  // "Ok"
  QPushButton* CommandXPFree8 = nullptr;  // "Abrir a Pasta"
  void sepnfe_Click();
  void CommandXPFree5_Click();
  void CommandXPFree8_Click();
  void Option3_Click(int Index);
  void txtin_KeyPress(int& KeyAscii);
  void txtfin_KeyPress(int& KeyAscii);
  void txtin_LostFocus();
  void txtfin_LostFocus();
  // A DSF city's batch holds 25 services at most: the surplus told and,
  // when the user agrees, removed (twins together) and the note recounted.
  // True when the press ends.
  bool limitedsf();
  // The outside transmitter's reply to the batch of arquivoxml, looked for
  // 12 seconds apart up to the installation's bound, read and told: an
  // accepted batch's date in t(81) and protocol in t(82), stored on the
  // note and its quote; a refusal enables "Enviar Rps" again.
  void retornodotransmissor();
  // The RPS batch file of the saved note t(11) in the layout of the
  // municipality's provider (fiscal/rps/rps.h), for the client folder of
  // t(0): "Gerada" ticked once written, and "Enviar Rps" disabled when the
  // layout asks it. A refusal or failure enables "Enviar Rps" again and
  // gives false; a failing statement of a layout without its own report is
  // told in the "cm_click" box.
  bool gerarps();
  // The builder gerarps calls; the road's tests put their own.
  std::function<LoteRps(int provedornfse, const EntradaRps& entrada)> geradorrps;
  // The note's RPS text (the last pass's batch file) converted by the
  // service-invoice component of the municipality's provider into the
  // city's batch request "nfse_" + CNPJ digits + "_" + t(11) +
  // "-env-loterps.xml" in the client folder, copied into the outside
  // transmitter's request folder when one is set; arquivoxml names it.
  // A failed conversion is told, its errors shown in Text3 and written to
  // "-ERR-loterps.Txt", which opens: false. Nothing when the municipality
  // has no provider row or a failure came first ("converterps" box).
  std::optional<bool> converterps();
  // Checks the note and saves its header into NOTAS, NOTAS1 or NFCE by
  // tiponota, or records the cancellation asked on the form; returns the
  // result code the OK road branches on (0 to 5). A new note whose number
  // another station took moves to the number proposed now, this
  // station's working items with it (renumera).
  int Gravanotatemp();
  void renumera(const QString& numero);
  // The header save the OK road runs when set in place of Gravanotatemp:
  // the road's tests drive each result code through it.
  std::function<int()> salvacabecalho;
  // The referenced fiscal coupon of an NF-e or NFC-e in Frame7: its model,
  // the ECF's sequence number and the COO.
  QComboBox* Combo16 = nullptr;
  QLineEdit* Text9 = nullptr;
  QLineEdit* Text10 = nullptr;

  // --- The instalment schedule (pedidos_parcelas.cpp) ------------------------
  // Instalment k (1 to 10) has the day box diasparcela[k - 1], the due date
  // box t(69 + k), the amount box valorparcela[k - 1], the cash box c(k + 1)
  // and the wallet list List1(k - 1).
  static constexpr std::array<int, 10> diasparcela{12, 7, 9, 40, 64, 65, 66, 67, 68, 69};
  static constexpr std::array<int, 10> valorparcela{18, 19, 21, 23, 51, 52, 53, 54, 55, 56};
  ui::ControlArray<QListWidget> List1{QStringLiteral("List1")};
  ui::FloatingPanel* vbActiveContainer4 = nullptr;  // the scale panel, shown by "Pré def"
  QPushButton* Command2 = nullptr;          // "Refazer Parcelamento"
  // The instalments in use (1 to 10), and the days between them the scale
  // panel chose (0: none).
  int numeroitem = 0;
  int escalaparcelas = 0;
  // Lays out the schedule of the note total over parcelas instalments: the
  // due dates from t(1) and the day boxes, the amounts of the instalments
  // in use with the first one absorbing the difference, and the whole part
  // of the total in m(15). A failing step is told in a box titled "C40"
  // ("Erro 13 na Linha: 50") and the next one runs.
  void C40(int parcelas, db::Money total);
  // A cash box chosen: its bank's wallets listed in List1(Index - 2).
  void C_Click(int Index);
  // Enter moves on; Esc offers to abandon the note.
  void C_KeyPress(int Index, int& KeyAscii);
  // The entry modes: day counts typed, or due dates typed.
  void CheckboxXPFree1_Click();
  void CheckboxXPFree2_Click();
  void CommandXPFree15_Click();  // ">>": the first cash box for every dated instalment
  void CommandXPFree16_Click();  // "Pré def": the schedule cleared, the scale panel shown
  void CommandXPFree17_Click();  // "Ok" of the scale panel
  void Option6_Click(int Index);
  void Option7_Click(int Index);
  // "Refazer Parcelamento": a saved electronic note's receivables made again.
  void Command2_Click();
  // The note's receivables, each run told to aochamar as it starts.
  // apagaconta removes the unpaid ones of all ten instalment codes with
  // their commission entries, then their titles on the online slip
  // service; a failure is told ("apagaconta", a server that cannot be
  // reached once) and the next step runs. geracontasreceber makes one per
  // instalment 1 to parcelas from the schedule, COMISSAO from comissoesnota;
  // an empty due-date box then shows the emission date. A failure is told
  // ("errgravcontas") with the question whether to stop. Each is one
  // transaction, a savepoint of the caller's. A note cancelled or denied
  // (`anulada`) loses its unpaid difference titles too, and the user is
  // told which receivables stay for what was paid.
  void apagaconta(int parcelas, bool anulada = false);
  // The same for the note of that number and type.
  void apagacontasdanota(const QString& numero, int tiponota, bool anulada = false);
  void geracontasreceber(int parcelas);
  // The commission of each instalment the note's last commission
  // calculation left, for the receivables made next (0 until one ran on
  // this form).
  std::array<db::Money, 10> comissoesnota{};
  // The note's commission worked out from the form (its entries written,
  // comissoesnota set).
  void calculacomissoes();
  // The note's receivables made again with their commission entries:
  // removed (apagaconta), the commission worked out, then made for
  // numeroitem instalments, in one transaction (refazcontas).
  void refazcontasecomissoes();

  // The item routine (pedidos_item.cpp), run by Timer1's tick once the
  // handlers have set etapa: with 1 it adds or changes the line of the item
  // boxes in the note's working items, with the product's tax data, the
  // service's components and the row's shares of the note's amounts; with 1
  // or 2 the totals follow, and every run ends with the closing. A failure
  // ends the run ("Erro.: 13 na linha : 0", titled "Rtimer").
  void Rtimer();
  // Its item phase, after the run's preparation (every empty box "0", the
  // timer off unless etapa is 0): false ends the run before the totals.
  bool faseitem();
  // The answer to "Deseja Adicionar + Um?" of the last line: 6 Yes, 7 No,
  // 2 Cancel, 0 when no twin was found.
  int respostaduplicado = 0;

  // The totals and the closing of the item routine (pedidos_totals.cpp).
  // With etapa 1 or 2 every total box follows the note's working items
  // (goods and their taxes, services and ISS, the federal retentions, the
  // note total with its captions, the instalments through C40), the item
  // line is cleared and etapa returns to 0; every run then shows the items
  // in the grid and, on an NF-e or NFC-e, has the import total again.
  void totaisdanota(int etapa);
  // The note total the instalments spread, left by the totals for C40 (its
  // text is opcaoform).
  db::Money valortemp;
  // The import total of an NF-e or NFC-e: for an import note (Check4) of
  // a client abroad, m(29), m(1) and the captions take the boxes' sum with
  // the ICMS of the line's rate m(7) inside, m(0) that ICMS; any other note
  // keeps its boxes. Its failures (a rate of 100) reach its caller.
  void totalnotaimportacao();
  // The note's total boxes from the form (the boxes typed and the settings
  // the totals take) and to it; impostos writes the goods' ICMS, ICMS-ST,
  // IPI and destination-state boxes too.
  EntradaTotais entradadostotais(bool exterior);
  void mostratotais(const TotaisNota& n, const EntradaTotais& e, bool impostos);
  // The total a complementary NF-e keeps (nothing for any other note): m(29)
  // as its user typed it, or, while m(29) still shows what the last run of
  // the totals wrote for this note, the total that run kept, so that a run
  // repeated adds the costs and services once; and the run's own record of
  // what it wrote, once m(29) holds it.
  std::optional<db::Money> totaldigitado() const;
  void guardatotaldigitado(const EntradaTotais& e);
  struct TotalDigitado {
    QString numero, escrito;
    db::Money total;
  } totaldigitado_;
  // The note's IBS and CBS from its working items at its emission day (the
  // products discount given shared over the lines without their own), on a
  // note that carries them; with `compoe`, each line's ICMS first brought
  // to the base its state gives it, written on the lines
  // (apuraibscbsdositens).
  IbsCbsDaNota ibscbsdanota(db::Money descontoprodutos, bool compoe);
  // Those IBS and CBS and what the customer pays with them beside the
  // total given, shown; what the customer pays beside the total returned
  // (0 before the day the customer pays them on top).
  db::Money mostraibscbs(db::Money total, const IbsCbsDaNota& ibscbs);
  // The document's total: what the customer pays, the note's total m(29)
  // (the goods' value) with the IBS and CBS paid on top of it.
  db::Money totaldodocumento() const;
  // A box as money ("R$ " allowed); error 13 for no number.
  db::Money valordacaixa(int Index) const;
  // The same, an empty box read as 0.
  db::Money dinheirodacaixa(int Index) const;
  // The note's costs its goods lines share, as its boxes hold them (an
  // empty box none), with a complementary NF-e's ICMS base and value.
  EntradaRateio rateiodanota() const;
  // The client in rsclientes is abroad (estado "EX"); a note without its
  // client is not.
  bool clienteexterior() const;

 private:
  // The item phase and the working row; false ends the run.
  bool itemdalinha();
  bool linhadetrabalho();
  // The tax data of the product of t(10) and of the service swapped for its product.
  void dadosdoproduto();
  bool trocaservico();
  // The line total, and the product's taxes of its quantity.
  void totaldoitem();
  void impostosdoitem(const QVariant& substituicao);
  void substituicaodoitem(const QVariant& substituicao);
  // t(48) the NCM code, and the approximate tax of its rate when NCM has it.
  void ncmdoitem(const QString& codigo);
  void valordoicms();
  // The service's components split into goods lines, when the user agrees.
  void desfragmentar();
  // The line of the boxes written into a new row of the items or their
  // current one, its failures told; the found row raised by the line's
  // quantity.
  void gravalinha(DestinoLinha destino);
  void somaquantidade();
  LinhaItem linhadaforma() const;
  void aplicalinha(const LinhaItem& l);
  // Combo4 on the tax situation, or its first entry when it lacks it.
  void escolhesituacao(const QString& st);

  // Formagrade's row loop: each row loaded as the rules ask, the quote's
  // header step, the item routine's add; a Cancel at a twin question ends it.
  void importalinhas(int indice, const std::vector<LinhaImportada>& linhas, const std::vector<PecaImportada>& pecas,
                     const sales::OrcamentoLido& cabecalho);
  // The item entry of a withdrawn part; its failures reach Formagrade.
  void preenchepeca(const PecaImportada& peca);
  // The quote's discount and the instalment days of its payment terms.
  void cabecalhoimportado(double desconto, const QString& condicoes);

  // cbUF shows the company's state and cbws its authoriser when EMPRESA
  // has the company's row; without it cbUF shows its first entry and false
  // is returned.
  bool mostraautorizador();
  // cbUF the company's state and cbws the municipality of its city, or
  // semcidade when webservices lacks it; both locked.
  void mostramunicipio(const QString& semcidade);
  void naocancelada();
  // The cash boxes of the instalments' lists read again, each list keeping
  // the box chosen while it is still offered; a chosen box whose wallet
  // list is empty (its bank registered meanwhile) gets its wallets. Nothing
  // of the instalments' handlers runs. At the opening, on each activation
  // and as a list is opened, so a box registered meanwhile is offered.
  void recarregacaixas();
  QObject* aoabrircaixas_ = nullptr;  // the lists' opening watch
  // Shows or hides the controls of those names that the form has.
  void visiveis(std::initializer_list<const char*> nomes, bool visivel);

  // The frames of the form, made in the order it shows them: the header, the
  // item line, the items, the six closing tabs, and the panels over them.
  void montacabecalho(ui::FormBuilder& b);
  void montaitens(ui::FormBuilder& b);
  void montagrade(ui::FormBuilder& b);
  void montatotais(ui::FormBuilder& b);
  void montanfse(ui::FormBuilder& b, QWidget* pai);
  void montanfe(ui::FormBuilder& b, QWidget* pai);
  void montatransporte(ui::FormBuilder& b);
  void montaparcelamento(ui::FormBuilder& b);
  void montavolumes(ui::FormBuilder& b);
  void montaadicionais(ui::FormBuilder& b);
  void montaimportacao(ui::FormBuilder& b);
  void montapaineis(ui::FormBuilder& b);
  // Runs acao when the mouse moves over the widget.
  void aomover(QWidget* w, std::function<void()> acao);
  // Shows tab `aba` (its focus rule runs) and gives the focus to campo when it is enabled.
  void mostraaba(int aba, QWidget* campo);

  using Fim = std::function<void()>;
  // What one press hands from step to step: the note's stored row exists,
  // the cancellation marked on the form is to be carried out, and the header
  // save's result.
  struct Emissao {
    bool salva = false;
    bool cancelar = false;
    int resultado = 0;
  } emissao_;
  // The OK road's buttons and menus, disabled while it runs, each with the
  // state it gets back; "Enviar Rps" changed meanwhile takes its new state
  // at the end.
  bool emitindo_ = false;
  std::vector<std::pair<QWidget*, bool>> botoesbloqueados_;
  std::vector<std::pair<QAction*, bool>> menusbloqueados_;
  void bloqueiaemissao();
  void liberaemissao();
  void habilitaenviarrps(bool sim);
  // The instalments in use: the first when its days are 0 or more, each
  // other when its days are above 0.
  int parcelasemuso() const;
  // The road's steps of its type, added to the runner in their order;
  // encerra ends the press.
  void passosverificacao(ui::StepRunner& r, const Fim& encerra);
  void passosgravacao(ui::StepRunner& r, const Fim& encerra);
  // Steps 16 and 20: the lines of a kind over the capacity; true when the press ends.
  bool excedentes(bool servico, int capacidade);
  // The steps of the exit rule for each kind of field, added to its
  // runner in their order; encerra ends the rule.
  void passosparcelas(ui::StepRunner& r, int Index);
  void passosreferencia(ui::StepRunner& r, int Index, const Fim& encerra);
  void passosnatureza(ui::StepRunner& r, int Index, const Fim& encerra);
  void passosestadoveiculo(ui::StepRunner& r, int Index);
  void passosorcamento(ui::StepRunner& r, int Index, const Fim& encerra);
  void passostransporte(ui::StepRunner& r, int Index, const Fim& encerra);
  void passoscliente(ui::StepRunner& r, int Index, const Fim& encerra);
  void passosnumero(ui::StepRunner& r, int Index, const Fim& encerra);
  void passoslote(ui::StepRunner& r, int Index, const Fim& encerra);
  void passosclassificacao(ui::StepRunner& r, int Index, const Fim& encerra);
  // The item code: resets the line and runs the branch of its kind; true
  // when the exit rule ends there. Another code than the one the line was
  // read for first empties what the item's register gives the line.
  bool codigoitem();
  QString codigolido_;  // the item code the line's boxes were read for
  bool material();
  bool servicoextra();
  bool servico();
  void codigocurto();
  // m(64) from the NCM in t(48), kept when the table lacks it.
  void impostoncm();
  // The blocks of the masked boxes' exit rule, with its common ending.
  void passosaliquotas(ui::StepRunner& r, int Index);
  void passosunitario(ui::StepRunner& r, int Index);
  void passostotal(ui::StepRunner& r, int Index, const Fim& encerra);
  void passosdesconto(ui::StepRunner& r, int Index);
  // m(66) takes the price before the first discount of the line: the
  // undiscounted m(16) while it holds no price of its own.
  void precooriginal();
  // What the line's amounts are computed with: the note's figures with the
  // decimals of the money format in hand.
  AliquotasNota aliquotasdalinha() const;
  // The existing note of the quote, its failures skipped; false ends the rule.
  bool notadopedido();
  // Whether the lines the note in hand already holds may go: true when it
  // holds none, else the user's answer. Given the quote the last exit of
  // t(0) left, an unchanged quote keeps them without asking (false).
  bool descartaitens(const std::optional<QString>& anterior = std::nullopt);
  // m(7) and the messages after a load of the state's figures; false
  // when the rule ends.
  bool aplicaaliquotas(const CargaAliquotas& carga);
  // Shows the client's interstate rate in m(75).
  void mostrainterestadual(const QVariant& estadocliente);
  // LabelTroco: the change of the cash handed over (m(77)) on the instalments.
  void mostratroco();

  // The panels' own steps: the ST cell typed into (the grid's write), the
  // line action after its guards, the entry line cleared, a nature taken
  // from the panel's current row (false: none), the choice by the grid, the
  // panel's list read by a statement, and a widget shown.
  bool editast(int row, const QString& texto);
  void acaodalinha();
  void limpalinha();
  bool naturezadopainel(bool pelagrade, bool duplo);
  void escolhepelagrade(bool duplo);
  void ordenanaturezas(const QString& sql);
  void aoexibir(QWidget* w, std::function<void()> acao);

  // What one exit's steps hand on to the next.
  struct Saida {
    bool orcamentoachado = false;  // the quote's client is registered
    bool orcamentorecusado = false;
  };
  Saida saida_;
  // The quote code t(0) held at its last exit that reached the note of the quote.
  QString orcamentoanterior_;
  // The quote code whose look-up of its issued note the user stopped
  // ("Cancelar"): leaving t(0) with it again looks nothing up.
  QString orcamentoparado_;
};

}  // namespace fiscal

/*
 * Runs the withdrawal-order window: a header with its items, a picker of orders, and a board of
 * orders by stage with a dates panel inside it. Leaving box 0 drives the header: t_LostFocus loads
 * an order, lists those of a client or opens a new one, and salvarc_Click saves it. The dates
 * panel has its own load and save. Both saves compare with the row as it was loaded, kept in tela_
 * and painel_, so whatever fills the boxes must also set that state. dt0 feeds the picker and the
 * occurrences grid, dt2 the items and ordemr1 the board.
 */
#include "workshop/ordemretira/ordemretira.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "common/text_routines.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "platform/ui/widgets/whole_cells.h"
#include "registers/list_row_record.h"
#include "registers/register_values.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/ordemretira/ordemretira_board.h"
#include "workshop/order_record.h"
#include "workshop/seal_record.h"

namespace workshop {
namespace {

// Besides being the window title, this text is the form name written in the audit rows of
// deletions, so changing it changes what is recorded there.
const QString kCaption = QStringLiteral("Ordem de Retirada");

// The header's boxes and the columns of the order they show, in the order
// a load fills them.
const std::pair<int, const char*> kCaixasDaOrdem[] = {
    {1, "VEICULO"},       {2, "CHAPA"},          {3, "DATA EMISSAO"},      {4, "CODIGO CLIENTE"},  {6, "RETIRADO POR"},
    {7, "DATA RETIRADA"}, {8, "OBSERVACAO"},     {9, "SELO INICIAL"},      {10, "SELO FINAL"},     {11, "DATA ENTRADA"},
    {13, "OBS PRODUCAO"}, {15, "NUMERO ORDEM"},  {16, "NF REMESSA"},       {17, "DATA NOTA"},      {14, "TRIAGEM"},
    {18, "PROCEDIMENTO"}, {19, "SIGLA"},         {21, "NF SAIDA"},         {24, "OBSERVA PRODUCAO"}, {20, "DATA NFSAIDA"},
    {22, "DATA ENTREGA"}, {23, "DATA FINALIZACAO"}, {32, "certificado"},   {12, "DATA SAIDA"},
};

// The order's main-line rows by number, as dt(0) selects them at opening.
const QString kOrdensDoNumero =
    QStringLiteral("SELECT * FROM ORDEM WHERE [producao p1] = FALSE AND [NUMERO RETIRADA] = ? ORDER BY [DATA EMISSAO] DESC");

// Tells t_LostFocus which boxes have their text passed through formatadata. 3 to 17 are in the
// header and 26 to 41 in the dates panel, so a new date box needs its index here to be formatted
// on leaving.
bool campodedata(int i) {
  static const int datas[] = {3, 7, 11, 12, 14, 17, 26, 31, 33, 34, 35, 36, 39, 40, 41};
  return std::find(std::begin(datas), std::end(datas), i) != std::end(datas);
}

QString titulo() { return common::shared().titulomsg; }

// The linha shown to the user is a step number chosen by the caller, not a source line: periodo
// passes 30, 50 or 60 depending on how far it got.
void erronalinha(int numero, int linha, const QString& texto) {
  ui::dialogs().msgBox(QStringLiteral("Erro %1 na linha %2 - %3").arg(numero).arg(linha).arg(texto), ui::vbExclamation, titulo());
}

// What took the number a new order was proposed under.
QString numerotomado(const QString& numero, registers::NumeroTomado quem) {
  using registers::NumeroTomado;
  // Both quote cases share one text, since the user needs to know what took the number and not
  // which station did. A value without a case of its own falls to the default, which speaks of
  // another station.
  switch (quem) {
    case NumeroTomado::OrdemDestaEstacao:
      return QStringLiteral("A Ordem ") + numero + QStringLiteral(" acaba de ser gravada por esta estação.");
    case NumeroTomado::OrcamentoDeOutraEstacao:
    case NumeroTomado::OrcamentoDestaEstacao:
      return QStringLiteral("O número ") + numero + QStringLiteral(" já foi dado a um Orçamento deste cliente.");
    case NumeroTomado::OutroDocumento:
      return QStringLiteral("O número ") + numero + QStringLiteral(" já foi dado a outro documento deste cliente.");
    default:
      return QStringLiteral("A Ordem ") + numero + QStringLiteral(" acaba de ser gravada por outra estação.");
  }
}

// Shows another area's form by name, when the program has it.
void abre(const QString& nome, ui::ShowMode modo = ui::ShowMode::Free) {
  if (ui::forms().has(nome)) ui::forms().show(nome, modo);
}

// Another area's form by name, loaded; nullptr when the program has none.
ui::FormBase* formulario(const QString& nome) { return ui::forms().has(nome) ? ui::forms().get(nome) : nullptr; }

// Another form's text box, by name; nullptr when the form has none.
QLineEdit* caixade(ui::FormBase* f, const char* nome) {
  // A null form gives a null box, so a caller can pass the result of formulario straight in and
  // test once. Elements of a control array are found by names such as "t(1)".
  return f ? f->findChild<QLineEdit*>(QString::fromLatin1(nome)) : nullptr;
}

// Each text box of a frame: short boxes show their whole length, and the
// keys of the form's frame.
void preparacaixas(ui::FormBuilder& b, ui::FormBase& form, const QList<QWidget*>& caixas) {
  // The cast is unchecked, so the list may hold line edits and nothing else; montaquadro picks out
  // one element of its list because the other is a combo box.
  for (QWidget* w : caixas) {
    auto* e = static_cast<QLineEdit*>(w);
    // A box limited to 5 characters gets at least the width of "00000" plus 14 pixels for the
    // frame and margins. Boxes limited to more than 15 are left to the layout.
    if (e->maxLength() <= 15) e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(e->maxLength(), u'0')) + 14);
    security::frameKeys(b, form, e);
  }
}

}  // namespace

ordemretira::ordemretira() : ui::FormBase(QStringLiteral("ordemretira")) {
  setWindowTitle(kCaption);
  // These controls are created before the panels are built, because montaitens and montaseletor
  // bind their grids to dt0 and dt2. They share the BNC4 connection key; a query is set later, in
  // Form_Load or by the handlers.
  for (db::DataControl** d : {&dt0, &dt2, &andamet, &ordemr1}) {
    *d = new db::DataControl(this);
    (*d)->setConnectionKey(common::chave::BNC4);
  }

  ui::FormBuilder b(*this);
  // The menu is built first because the layout takes it as its menu bar. It also sets the action
  // members, such as salvarc and exclui, whose handlers are shared with some of the buttons made
  // further down.
  QMenuBar* barra = montamenus(b);
  gr = b.add<QFrame>(QStringLiteral("gr"));
  auto* raiz = new QVBoxLayout(this);
  raiz->setMenuBar(barra);
  raiz->setContentsMargins(4, 4, 4, 4);
  raiz->addWidget(gr);
  auto* principal = new QVBoxLayout(gr);
  principal->setContentsMargins(0, 0, 0, 0);
  principal->addWidget(montacabecalho(b));
  principal->addWidget(montaitens(b), 1);
  // The picker, the board and the other floating panels are children of gr but are not added to
  // its layout, so they lie over the header and the items instead of taking room from them.
  montaseletor(b);
  montaquadro(b);
  montacertificado(b);
  montaanexo(b);

  // Handlers.
  b.onGotFocus(t, &ordemretira::t_GotFocus);
  b.onLostFocus(t, &ordemretira::t_LostFocus);
  b.onKeyPress(M, &ordemretira::M_KeyPress);
  // The quantity box is selected whole on focus, so typing replaces the "0" that limpa and
  // CommandXPFree1_Click leave in it.
  security::frameSelectOnFocus(b, M[0], ui::FocusSelection::WholeText);
  b.onDblClick(tab1, &ordemretira::tab1_DblClick);
  connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
  // Focus on the period box puts estadoform at 2, the one state in which periodo runs a query.
  // Without this, a choice in the box would be ignored.
  b.onGotFocus(Combo1, [this] { estadoform = 2; });
  b.onClick(Option2, &ordemretira::Option2_Click);
  b.onDblClick(MSFlexGrid1, &ordemretira::MSFlexGrid1_DblClick);
  b.onDblClick(DataGrid1, &ordemretira::DataGrid1_DblClick);
  b.onDblClick(DBGrid3, &ordemretira::DBGrid3_DblClick);
  // Enter in the picker does the same as a double click, so an order can be chosen from the
  // keyboard.
  b.onKeyPress(DBGrid3, [this](int& KeyAscii) {
    if (KeyAscii == 13) DBGrid3_DblClick();
  });
  b.onClick(Option3, &ordemretira::Option3_Click);
  b.onClick(Option4, &ordemretira::Option4_Click);
  // The board's close box hides the dates panel inside it too.
  connect(vbActiveContainer2, &ui::FloatingPanel::closed, this, [this] { vbActiveContainer3->hide(); });

  resize(1280, 660);
}

// Builds both menus with their shortcuts and keeps each action in a member. The object name passed
// to b.action repeats the member's name, and the submenus get theirs by hand, so that they can be
// found by name as well.
QMenuBar* ordemretira::montamenus(ui::FormBuilder& b) {
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  anexoo = b.action(opcoes, "anexoo", "Anexo O", {}, &ordemretira::anexoo_Click);
  aneco = b.action(opcoes, "aneco", "Anexo P", {}, &ordemretira::aneco_Click);
  aquir = b.action(opcoes, "aquir", "Lançar Aquisição de Selos", {}, &ordemretira::aquir_Click);
  opcoes->addSeparator();
  agentes = b.action(opcoes, "agentes", "&Anotar Andamento", Qt::CTRL | Qt::Key_A, &ordemretira::agentes_Click);
  elimdupl = b.action(opcoes, "elimdupl", "Eliminar Duplicatas", {}, &ordemretira::elimdupl_Click);
  exclui = b.action(opcoes, "exclui", "&Excluir", Qt::Key_F3, &ordemretira::exclui_Click);
  relteste = b.action(opcoes, "relteste", "&Identificação de Equipamentos", Qt::Key_F4, &ordemretira::relteste_Click);
  lancempres = b.action(opcoes, "lancempres", "Lançar Emprestimo", {}, &ordemretira::lancempres_Click);
  lantesteman = b.action(opcoes, "lantesteman", "Lançar Teste de Mangueiras", Qt::CTRL | Qt::Key_M,
                         &ordemretira::lantesteman_Click);
  reland = b.action(opcoes, "reland", "Relatório de Entrada de Ordems ", Qt::Key_F5, &ordemretira::reland_Click);
  salvarc = b.action(opcoes, "salvarc", "&Salvar", Qt::Key_F2, &ordemretira::salvarc_Click);
  verad = b.action(opcoes, "verad", "Ver Andamento Ordens de Retirada", {}, &ordemretira::verad_Click);
  opcoes->addSeparator();
  confipress = b.action(opcoes, "confipress", "Configurar Impressora", {}, &ordemretira::confipress_Click);
  opcoes->addSeparator();
  // Leaving goes through closeForm, as a lambda, because this entry has no handler of its own.
  FECH = b.action(opcoes, "FECH", "Sai&r", Qt::Key_F12, [this] { closeForm(); });
  QMenu* impform = barra->addMenu(QStringLiteral("Relatórios e Formulários"));
  impform->setObjectName(QStringLiteral("impform"));
  certific = b.action(impform, "certific", "Emitir Certificado", {}, &ordemretira::certific_Click);
  thbr = b.action(impform, "thbr", "RTM em Branco Com dados do Cliente", Qt::Key_F6, &ordemretira::thbr_Click);
  testehd = b.action(impform, "testehd", "RTM para Recargas em Branco", Qt::Key_F7, &ordemretira::testehd_Click);
  BR = b.action(impform, "BR", "Ordem de Ret&irada em Branco", Qt::CTRL | Qt::Key_B, &ordemretira::BR_Click);
  osbr = b.action(impform, "osbr", "Ordem de Serviço ", Qt::Key_F8, &ordemretira::osbr_Click);
  si = b.action(impform, "si", "Ordem de Retirada sem Itens", {}, &ordemretira::si_Click);
  osp = b.action(impform, "osp", "Orde&m de Retirada", Qt::CTRL | Qt::Key_P, &ordemretira::osp_Click);
  mater = b.action(impform, "mater", "Requi&sição de Peças", {}, &ordemretira::mater_Click);
  QMenu* relui = impform->addMenu(QStringLiteral("Relatorios"));
  relui->setObjectName(QStringLiteral("relui"));
  selo = b.action(relui, "selo", "&Selos Todos por data de entrada", {}, &ordemretira::selo_Click);
  selosy = b.action(relui, "selosy", "&Selos Todos por data de Prev Saida", {}, &ordemretira::selosy_Click);
  selocli = b.action(relui, "selocli", "Selos Este Cliente", {}, &ordemretira::selocli_Click);
  reprov = b.action(relui, "reprov", "Equipamentos Reprovados", {}, &ordemretira::reprov_Click);
  mrepro = b.action(relui, "mrepro", "Mangueiras reprovadas", {}, &ordemretira::mrepro_Click);
  qsats = b.action(impform, "qsats", "Questionario de Satisfação do Cliente", {}, &ordemretira::qsats_Click);
  receb = b.action(impform, "receb", "Comunicação de Recebimento", {}, &ordemretira::receb_Click);
  security::frameHelpMenu(*this, barra);
  return barra;
}

// The header: the order, the client, the notes and the dates.
QGroupBox* ordemretira::montacabecalho(ui::FormBuilder& b) {
  auto* GroupXPFree2 = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"), gr);
  auto* cab = new QGridLayout(GroupXPFree2);
  cab->setVerticalSpacing(1);
  // Each entry ties a caption to an element of the array t by index. The same indexes are used in
  // kCaixasDaOrdem, campodedata and salvarc_Click, so renumbering a box means changing those too.
  preparacaixas(b, *this,
                b.captioned(cab, GroupXPFree2, {},
                            {{"Ordem Nº:", {t, 0}, 13, {0, 0}},
                             {"Veículo.......:", {t, 1}, 15, {0, 1}},
                             {"Placa..:", {t, 2}, 8, {0, 2}},
                             {"Op Nº....:", {t, 15}, 10, {0, 3}},
                             {"NF. Remessa:", {t, 16}, 10, {0, 4}},
                             {"Data NF.:", {t, 17}, 10, {0, 5}},
                             {"Cliente..:", {t, 4}, 5, {2, 0}},
                             {"Nome:", {t, 5}, 34, {2, 1, 2}},
                             {"Abrev:", {t, 19}, 15, {2, 3}},
                             {"Retirado por:", {t, 6}, 45, {2, 4}},
                             {"Procedimento:", {t, 18}, 10, {2, 5}},
                             {"Observações", {t, 8}, 0, {4, 0, 2}},
                             {"Inicial", {t, 9}, 80, {4, 2}},
                             {"Final", {t, 10}, 80, {4, 3}},
                             {"Data Emissão:", {t, 20}, 10, {4, 4}},
                             {"Nota Fiscal de Saida:", {t, 21}, 45, {4, 5}},
                             {"Obs p Orçamento", {t, 24}, 0, {6, 0, 2}},
                             {"Obs Geral p O.S", {t, 13}, 250, {6, 2, 2}},
                             {"Numero Certificado:", {t, 32}, 10, {6, 4}}}));
  auto* retirado = new QGroupBox(QStringLiteral("Retirado"), GroupXPFree2);
  auto* lr = new QHBoxLayout(retirado);
  lr->setContentsMargins(4, 0, 4, 0);
  // OP 0 is Sim and OP 1 is Não; the code that sets them from a flag picks index 0 for true.
  // Sharing one parent makes the two buttons exclude each other.
  lr->addWidget(b.add(OP, 0, retirado));
  lr->addWidget(b.add(OP, 1, retirado));
  OP[0]->setText(QStringLiteral("Sim"));
  OP[1]->setText(QStringLiteral("Não"));
  cab->addWidget(retirado, 7, 5);
  CH = b.add<QCheckBox>(QStringLiteral("CH"), GroupXPFree2);
  CH->setText(QStringLiteral("Ativo Fixo"));
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), GroupXPFree2);
  Check1->setText(QStringLiteral("Entregue"));
  cab->addWidget(CH, 8, 0);
  cab->addWidget(Check1, 8, 1);
  b.buttons(cab, GroupXPFree2,
            {{CommandXPFree10, "CommandXPFree10", "Gerar Certificado", &ordemretira::CommandXPFree10_Click, {6, 5}},
             {CommandXPFree5, "CommandXPFree5", "Andamento", &ordemretira::verad_Click, {8, 5}}});

  auto* datas = b.add<QGroupBox>(QStringLiteral("GroupXPFree3(0)"), GroupXPFree2);
  datas->setTitle(QStringLiteral("Datas"));
  auto* ld = new QGridLayout(datas);
  ld->setVerticalSpacing(1);
  preparacaixas(b, *this,
                b.captioned(ld, datas, {.columns = 7},
                            {{"Emissão.......:", {t, 3}, 10},
                             {"Data Retirada:", {t, 7}, 10},
                             {"Data Entrada:", {t, 11}, 10},
                             {"Data Triagem:", {t, 14}, 10},
                             {"Prev. Saída:", {t, 12}, 10},
                             {"Data Finalização:", {t, 23}, 10},
                             {"Data Entrega:", {t, 22}, 10}}));
  b.buttons(ld, datas, {{CommandXPFree2, "CommandXPFree2", "Salvar", &ordemretira::salvarc_Click, {1, 7}}});
  cab->addWidget(datas, 8, 2, 1, 3);
  // The user cannot type in these boxes, yet salvarc_Click still reads 4, 14 and 22, so what a
  // load put there goes into the save record. Box 4 follows from the order number, and because it
  // may be disabled, code that focuses it tests isEnabled first.
  for (int i : {4, 14, 23, 22, 32}) t[i]->setEnabled(false);
  return GroupXPFree2;
}

// The items and the client's orders, over the commands an order goes on to.
QGroupBox* ordemretira::montaitens(ui::FormBuilder& b) {
  auto* GroupXPFree4 = b.add<QGroupBox>(QStringLiteral("GroupXPFree4"), gr);
  auto* li = new QGridLayout(GroupXPFree4);
  auto* GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"), GroupXPFree4);
  auto* le = new QGridLayout(GroupXPFree1);
  le->setVerticalSpacing(1);
  preparacaixas(b, *this,
                b.captioned(le, GroupXPFree1, {},
                            {{"Codigo", {t, 27}, 5, {0, 0}},
                             {"Descrição", {t, 28}, 120, {0, 1, 3}},
                             {"Capacidade", {t, 29}, 5, {0, 4}},
                             {"Tipo", {t, 30}, 10, {0, 5}}}));
  b.captioned(le, GroupXPFree1, {}, {{"Retirados", {M, 0}, 0, {0, 6}}});
  M[0]->setText(QStringLiteral("0"));
  b.buttons(le, GroupXPFree1, {{CommandXPFree1, "CommandXPFree1", "Ok", &ordemretira::CommandXPFree1_Click, {1, 7}}});
  // Capacity and type are not typed: they come from the service found for the code in box 27, or
  // from the item double-clicked in tab1.
  t[29]->setEnabled(false);
  t[30]->setEnabled(false);
  li->addWidget(GroupXPFree1, 0, 0, 1, 2);
  tab1 = b.add<ui::DataGrid>(QStringLiteral("tab1"), GroupXPFree4);
  tab1->setDataSource(dt2);
  li->addWidget(tab1, 1, 0);
  auto* ocorrencias = new QGroupBox(QStringLiteral("Ocorrencias (DUPLO CLICK PARA ELIMINAR)"), GroupXPFree4);
  auto* lo = new QVBoxLayout(ocorrencias);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), ocorrencias);
  // This grid and the picker DBGrid3 show the same recordset. Whatever query is put in dt0, by a
  // load, a client search or the sort options, changes both, and the deletions act on its current
  // row.
  DataGrid1->setDataSource(dt0);
  lo->addWidget(DataGrid1);
  li->addWidget(ocorrencias, 1, 1);
  auto* botoes = new QHBoxLayout;
  b.buttons(botoes, GroupXPFree4,
            {{CommandXPFree12, "CommandXPFree12", "Etiqueta Nr23", &ordemretira::CommandXPFree12_Click},
             {CommandXPFree15, "CommandXPFree15", "Identificar Equipamenots", &ordemretira::relteste_Click},
             {CommandXPFree18, "CommandXPFree18", "Abastecimento/Romaneio", &ordemretira::CommandXPFree18_Click},
             {CommandXPFree7, "CommandXPFree7", "Anexo O", &ordemretira::anexoo_Click},
             {CommandXPFree8, "CommandXPFree8", "anexo P", &ordemretira::aneco_Click},
             {CommandXPFree6, "CommandXPFree6", "Transerir p Orbelia", &ordemretira::CommandXPFree6_Click}});
  // Stays hidden until t_LostFocus finds the client of the typed number in the portal register.
  CommandXPFree6->setVisible(false);
  li->addLayout(botoes, 2, 0, 1, 2);
  return GroupXPFree4;
}

// The order picker.
void ordemretira::montaseletor(ui::FormBuilder& b) {
  pan1 = b.add<ui::FloatingPanel>(QStringLiteral("pan1"), gr);
  pan1->setCaption(QStringLiteral("Ordens "));
  auto* lp = new QVBoxLayout(pan1);
  // The picker has no query of its own. t_LostFocus leaves a client's orders in dt0 and then shows
  // the panel, and DBGrid3_DblClick takes the number from that same recordset.
  DBGrid3 = b.add<ui::DataGrid>(QStringLiteral("DBGrid3"), pan1);
  DBGrid3->setDataSource(dt0);
  DBGrid3->setColumns({{QStringLiteral("NUMERO RETIRADA"), QStringLiteral("Retirada")},
                       {QStringLiteral("NOME DO CLIENTE"), QStringLiteral("Cliente")}});
  lp->addWidget(DBGrid3);
  Option3 = b.add<QRadioButton>(QStringLiteral("Option3"), pan1);
  Option3->setText(QStringLiteral("Ordem Crescente"));
  // Checked here, before the constructor wires Option3_Click, so building the form does not run
  // the query that lists the orders.
  Option3->setChecked(true);
  Option4 = b.add<QRadioButton>(QStringLiteral("Option4"), pan1);
  Option4->setText(QStringLiteral("Ordem Decrescente"));
  lp->addWidget(Option3);
  lp->addWidget(Option4);
  pan1->resize(ui::twips(6000), ui::twips(4500));
  pan1->hide();
}

// The board, with the dates panel inside it.
void ordemretira::montaquadro(ui::FormBuilder& b) {
  vbActiveContainer2 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer2"), gr);
  vbActiveContainer2->setCaption(QStringLiteral("Andamento de Ordem de Serviço"));
  auto* lq = new QGridLayout(vbActiveContainer2);
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), vbActiveContainer2);
  // The position of a period in the combo is what periodo hands to filtroperiodo, so the items
  // must stay in the order periodos gives them.
  for (const char* p : periodos()) Combo1->addItem(QString::fromUtf8(p));
  // Adding items to an empty combo makes the first one current. Index -1 takes that back, as
  // periodo reads any index from 0 up as a chosen period.
  Combo1->setCurrentIndex(-1);
  const QList<QWidget*> caixas = b.captioned(
      lq, vbActiveContainer2, {.captions = ui::CaptionAt::Left},
      {{"Todas as O.R's", Combo1, 0, {0, 0}}, {"Localizar esta:", {t, 42}, 13, {0, 2}}});
  // Element 0 of the list is the combo box, which preparacaixas could not cast; element 1 is the
  // search box 42.
  preparacaixas(b, *this, {caixas[1]});
  b.buttons(lq, vbActiveContainer2,
            {{CommandXPFree20, "CommandXPFree20", "ok", &ordemretira::CommandXPFree20_Click, {0, 4}},
             {CommandXPFree19, "CommandXPFree19", "Abrir Nova", &ordemretira::CommandXPFree19_Click, {0, 5}},
             {CommandXPFree4, "CommandXPFree4", "Imprimir", &ordemretira::CommandXPFree4_Click, {0, 7}}});
  lq->addWidget(new QLabel(QStringLiteral("Duplo Clique para Alterar"), vbActiveContainer2), 0, 6);
  auto* opcoesquadro = new QGridLayout;
  for (int i = 0; i < 9; ++i) {
    QRadioButton* o = b.add(Option2, i, vbActiveContainer2);
    o->setText(QString::fromUtf8(opcoesordenacao()[size_t(i)].legenda));
    // Five options to a row: option 3 lands at row 0, column 3, and option 7 at row 1, column 2.
    // The index i is also the number opcaoescolhida returns, so legends and options must keep the
    // same order.
    opcoesquadro->addWidget(o, i / 5, i % 5);
  }
  // As with the picker, the default is set before the click handler is wired. It leaves
  // opcaoescolhida with an option to return the first time a period is chosen.
  Option2[OrdemProducao]->setChecked(true);
  lq->addLayout(opcoesquadro, 1, 0, 1, 7);
  MSFlexGrid1 = b.add<QTableView>(QStringLiteral("MSFlexGrid1"), vbActiveContainer2);
  // The board asks the legend labels for their colour instead of holding a copy, so a row and its
  // legend entry cannot differ. The labels are created further down, so the callback must not be
  // run before that loop is done.
  quadro_ = new QuadroOrdens(this, [this](int estagio) { return Label14[estagio]->palette().color(QPalette::Window); });
  MSFlexGrid1->setModel(quadro_);
  // The table's own headers are hidden; row 0 of the model is not an order, and
  // MSFlexGrid1_DblClick refuses it.
  MSFlexGrid1->verticalHeader()->hide();
  MSFlexGrid1->horizontalHeader()->hide();
  MSFlexGrid1->horizontalHeader()->setDefaultSectionSize(ui::twips(1500));
  MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui::keepCellsWhole(*MSFlexGrid1);
  lq->addWidget(MSFlexGrid1, 2, 0, 1, 7);
  auto* legenda = new QHBoxLayout;
  // Label i belongs to stage i of estagios, for its legend here and its colour in cores. The
  // background has to be filled automatically, or the window colour set in the palette would not
  // show on the label.
  for (int i = 0; i < 7; ++i) {
    QLabel* l = b.add(Label14, i, vbActiveContainer2);
    l->setText(QString::fromUtf8(estagios()[size_t(i)].legenda));
    l->setAutoFillBackground(true);
    legenda->addWidget(l);
  }
  lq->addLayout(legenda, 3, 0, 1, 7);
  vbActiveContainer2->resize(ui::twips(18600), ui::twips(8400));
  vbActiveContainer2->hide();

  // A child of the board, so hiding the board takes this panel off the screen with it, and it can
  // be seen only while the board is shown.
  vbActiveContainer3 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer3"), vbActiveContainer2);
  vbActiveContainer3->setCaption(QStringLiteral("Abertura/Encerramento"));
  auto* lt = new QGridLayout(vbActiveContainer3);
  lt->setVerticalSpacing(1);
  // Here the header's dates appear again under other indexes, for example the entry date is box 40
  // here and box 11 in the header. The two sets are filled and saved apart, so a value typed in
  // one does not reach the other.
  preparacaixas(b, *this,
                b.captioned(lt, vbActiveContainer3, {.columns = 4},
                            {{"Ordem Nº:", {t, 25}, 10},
                             {"Emissão.......:", {t, 26}, 10},
                             {"Data Retirada:", {t, 31}, 10},
                             {"Data Entrada:", {t, 40}, 10},
                             {"Data Triagem:", {t, 33}, 10},
                             {"Prev. Saída:", {t, 34}, 10},
                             {"Data Finalização:", {t, 35}, 10},
                             {"Data aprovação:", {t, 36}, 10},
                             {"Data Aprov Final:", {t, 41}, 45},
                             {"Data Entrega:", {t, 39}, 10},
                             {"Retirado por:", {t, 37}, 45},
                             {"Entregue por:", {t, 38}, 45}}));
  b.buttons(lt, vbActiveContainer3,
            {{CommandXPFree9, "CommandXPFree9", "Salvar e Fechar", &ordemretira::CommandXPFree9_Click, {6, 3}}});
  vbActiveContainer3->resize(ui::twips(9000), ui::twips(3600));
  vbActiveContainer3->hide();
}

// ---- Opening, activation, closing ---------------------------------------

void ordemretira::cores() {
  // Writes each stage's colour into its label's palette, which is also where the board's colour
  // callback reads it. It has to run before the board is painted for the rows to have their
  // colours; limpa calls it at load and at each clearing.
  for (int i = 0; i < 7; ++i) {
    QPalette p = Label14[i]->palette();
    p.setColor(QPalette::Window, estagios()[size_t(i)].cor);
    Label14[i]->setPalette(p);
  }
}

// limpatela, then what it cannot know: the quantity at 0, no period
// chosen, the legend in its colours.
void ordemretira::limpa() {
  common::limpatela(*this);
  M[0]->setText(QStringLiteral("0"));
  Combo1->setCurrentIndex(-1);
  cores();
}

void ordemretira::Form_Load() {
  limpa();
  vbActiveContainer3->hide();
  vbActiveContainer1->hide();
  // The day the form was loaded is kept and later passed to filtroperiodo beside the current date,
  // so the two differ once the form stays open past midnight.
  inicioperiodo = ui::clock().today();
  // estadoform has three values: 0 from the load until the first activation, 1 at rest, and 2
  // while a board choice is allowed to run a query. Setting 0 here lets Form_Activate take the
  // handed-over order once for each load.
  estadoform = 0;
  vbActiveContainer2->hide();
  nomecliente_.reset();
  // The grids stay empty; the first lookup reports what is wrong.
  ui::resumeNext([&] {
    // dt0, dt2 and andamet get a query at once, but ordemr1 does not. An empty record source there
    // means that the board has not been asked for yet, and periodo and CommandXPFree9_Click test
    // for it before refreshing.
    dt0->setRecordSource(kOrdensDoNumero, {QString()});
    dt0->refresh();
    dt2->setRecordSource(consultaitens(), {QString()});
    dt2->refresh();
    andamet->setRecordSource(QStringLiteral("SELECT * FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?"), {QString()});
    andamet->refresh();
  });
  security::frameLoad(*this);
  pan1->move(ui::twips(960), ui::twips(600));
  pan1->raise();
}

void ordemretira::Form_Activate() {
  security::frameActivate(*this);
  // Later activations stop here, so coming back from another window neither overwrites the boxes
  // nor disturbs a state of 1 or 2.
  if (estadoform != 0) return;
  estadoform = 1;
  QString& selecionado = common::shared().codigoselecionado;
  if (selecionado.isEmpty()) return;
  t[0]->setText(selecionado);
  // The first five characters of an order number are the client code: "0012345678" gives "00123".
  t[4]->setText(selecionado.left(5));
  // The shared value is a one-time hand-over; left in place, it would be taken again by the next
  // form that reads it.
  selecionado.clear();
}

void ordemretira::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void ordemretira::Form_Unload(int&) { security::frameUnload(*this); }

// ---- The fields ---------------------------------------------------------

void ordemretira::t_GotFocus(int Index) {
  // An empty issue, withdrawal or entry date box is offered today's date on focus. Just passing
  // through the box is therefore enough to date the order, while a date already there is kept.
  if ((Index == 3 || Index == 26 || Index == 31 || Index == 40) && t[Index]->text().trimmed().isEmpty())
    t[Index]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  ui::selectOnFocus(t[Index], ui::FocusSelection::UpToMaxLength);
}

// Handles leaving any box. The text is normalised first, then come the checks that belong to one
// box or a group, and the last part, for box 0 alone, decides between loading an order, listing a
// client's orders and opening a new one. The early returns matter, because each branch ends with
// the focus or the panels where the user goes on.
void ordemretira::t_LostFocus(int Index) {
  QLineEdit* campo = t[Index];
  QString texto = campo->text();
  campo->setText(common::padronizatexto(texto));

  try {
    // The question waits until the focus has settled in the next field:
    // what is typed while it comes up and is open goes on there.
    if (Index == 11 && t[15]->text().isEmpty() && t[12]->text().isEmpty() && t[23]->text().isEmpty())
      QMetaObject::invokeMethod(this, &ordemretira::perguntaproducao, Qt::QueuedConnection);

    // The first and last seals must be accepted by the seal register. A refused one is cleared, so
    // a later save cannot carry it.
    if ((Index == 9 || Index == 10) && !campo->text().isEmpty() && !seloaceitonaordem(common::bnc6(), campo->text())) {
      common::exibemensagem(QStringLiteral("Selo Não Esta Cadastrado no Sistema Impossivel Continuar!"));
      campo->clear();
      return;
    }

    if (!campo->text().isEmpty()) {
      // Formatting has to come before the test on box 11 below, which reads the entry date back
      // from the box.
      if (campodedata(Index)) {
        QString d = campo->text();
        campo->setText(common::formatadata(d));
      }
      if (Index == 3 || Index == 11 || Index == 12) {
        // An order with a readable entry date counts as withdrawn: "10/03/2024" in box 11 checks
        // Sim, and an empty or unreadable text checks Não.
        const bool entrada = common::readDayMonthYear(t[11]->text()).has_value() && !t[11]->text().isEmpty();
        OP[entrada ? 0 : 1]->setChecked(true);
      }
    }

    // Leaving the expected-exit box saves the whole order without a click on Salvar. When that
    // save has to reload, it calls this method with index 0, so it does not come back to this
    // line.
    if (Index == 12) salvarc_Click();

    if (Index == 27) {
      const QString codigo = campo->text();
      const QVariant categoria = common::configuracoes().configuracao[27];
      // Typing the category code held in the settings opens the product picker instead of a
      // lookup. The chosen code goes into the box and the focus returns to it, so leaving it again
      // runs the lookup below with the real code. An empty setting turns this off.
      if (!db::toText(categoria).isEmpty() && codigo == db::toText(categoria)) {
        common::shared().opcaoform = QStringLiteral("1");
        campo->setText(common::escolheproduto(campo));
        campo->setFocus();
        return;
      }
      // Codes shorter than five characters are not looked up, and a code the register lacks leaves
      // the description, capacity and type as they were.
      if (codigo.size() < 5) return;
      if (const std::optional<registers::Servico> s = registers::leservico(common::bnc(), codigo)) {
        t[28]->setText(s->discriminacao);
        t[29]->setText(db::toText(s->capacidade));
        t[30]->setText(s->tipo);
      }
      return;
    }

    if (Index != 0 || t[0]->text().isEmpty()) return;
    // The certificate number belongs to the order shown before; a load fills it again from the
    // certificado column.
    t[32]->clear();
    const QString numero = t[0]->text();
    // The shape of the number is judged before any query. A wrong tenth position keeps the text to
    // be corrected, while one that is too long is cleared.
    switch (formadonumero(numero)) {
      case FormaNumero::DigitoNaDecima:
        common::exibemensagem(QStringLiteral("A partir da Décima Posição Não São Permitidos Números SOMENTE LETRAS!!"));
        t[0]->setFocus();
        return;
      case FormaNumero::Longo:
        common::exibemensagem(QStringLiteral("O Tamanho Maximo São 11 Digitos (10 numeros e uma Letra)!!"));
        t[0]->clear();
        t[0]->setFocus();
        return;
      default:
        break;
    }
    // Letters where a client code or an order number has digits: refused,
    // the text kept for the user to mend.
    const bool ehcliente = formadonumero(numero) == FormaNumero::Cliente;
    // An order number is looked up before it is validated, since the check below is stricter for a
    // number that does not exist yet. A client code has no row to look for at this point.
    if (!ehcliente) {
      dt0->setRecordSource(QStringLiteral("SELECT * FROM ORDEM WHERE [NUMERO RETIRADA] = ? AND ([producao p1] = FALSE OR "
                                          "[producao p1] IS NULL)"),
                           {numero});
      dt0->refresh();
    }
    // The conditional splits two rules: a client code must pass codigodeclienteaceito, while an
    // order number is refused only when no row has it and it is not acceptable as a new one. An
    // existing order with an odd number can therefore still be opened.
    if (ehcliente ? !codigodeclienteaceito(numero) : dt0->recordset().count() == 0 && !numeronovoaceito(numero)) {
      common::exibemensagem(numeroinvalido());
      t[0]->setFocus();
      return;
    }
    // The client: its code padded to five digits.
    const QString inicio = numero.left(5);
    bool ehnumero = false;
    const int codigo = inicio.trimmed().toInt(&ehnumero);
    // "123" becomes "00123" and is looked up in that form; a text that is not a number, such as
    // "12A45", is left as typed.
    t[4]->setText(ehnumero ? QStringLiteral("%1").arg(codigo, 5, 10, QLatin1Char('0')) : inicio);
    // The name is kept in nomecliente_ as well as in the box, because novaordem clears the boxes
    // and salvarc_Click writes it back before saving. An empty value also means further down that
    // the client is not registered.
    nomecliente_ = registers::nomedocliente(common::bnc(), t[4]->text());
    if (nomecliente_) {
      t[5]->setText(*nomecliente_);
      // A lookup without an answer counts as not in the portal, so the transfer button stays
      // hidden.
      CommandXPFree6->setVisible(registers::clientenoportal(common::bnc(), t[4]->text()).value_or(false));
    }

    if (ehcliente) {
      t[4]->setText(numero.left(5));
      dt0->setRecordSource(QStringLiteral("SELECT * FROM ORDEM WHERE [producao p1] = FALSE AND [codigo cliente] = ? "
                                          "ORDER BY [DATA EMISSAO] DESC"),
                           {numero});
      dt0->refresh();
      // With orders to choose from, the work passes to the picker: DBGrid3_DblClick puts the
      // chosen number in box 0, and leaving that box comes back here with a full order number.
      if (dt0->recordset().count() > 0) {
        pan1->raise();
        pan1->show();
        return;
      }
      // A registered client without orders goes on to his first one, this
      // year's 001; a code of no client goes back to the box.
      common::exibemensagem(QStringLiteral("Não Há Ordens Para Este Cliente!"));
      // The focus returns to box 0 so that another code can be typed; no number is proposed for a
      // client without a register entry.
      if (!nomecliente_) {
        t[0]->setFocus();
        return;
      }
      // Numbered from the counter the save numbers from, shared with the
      // client's quotes.
      const std::optional<QString> proposto = registers::proximonumero(common::bnc(), numero.left(5), ui::clock().today());
      // The counter gives no number once the client has used up the year's 999.
      if (!proposto) {
        common::exibemensagem(QStringLiteral("Este Cliente Já Usou as 999 Ordens do Ano!"));
        t[0]->setFocus();
        return;
      }
      novaordem(*proposto);
      return;
    }

    db::RecordSet& rs = dt0->recordset();
    if (rs.count() > 0) {
      rs.moveFirst();
      // The row is remembered under its number together with the boxes it fills. salvarc_Click
      // compares against it to notice what someone else changed meanwhile, so filling the header
      // without this call would make that comparison use the previous order.
      tela_.loaded(numero, db::loadedRow(rs));
      ordemnova_ = false;
      auto poe = [&](int i, const char* coluna) { t[i]->setText(textodacelula(rs.value(QString::fromUtf8(coluna)))); };
      for (const auto& [i, coluna] : kCaixasDaOrdem)
        if (i != 12) poe(i, coluna);
      // The client of an existing order is fixed by its number, so neither its code nor its name
      // can be edited after a load.
      t[4]->setEnabled(false);
      t[5]->setEnabled(false);
      CH->setChecked(db::toFlag(rs.value(QStringLiteral("ATIVO FIXO"))));
      OP[db::toFlag(rs.value(QStringLiteral("RETIRADO"))) ? 0 : 1]->setChecked(true);
      poe(12, "DATA SAIDA");  // after the flags
      // The items follow the header by number; without this the items grid would go on showing
      // those of the previous order.
      dt2->setRecordSource(consultaitens(), {numero});
      dt2->refresh();
      common::shared().etapa = 1;
      return;
    }
    common::exibemensagem(QStringLiteral("Não Cadastrado. Criando um Novo Relatório"));
    novaordem(numero);
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
  }
}

// Queued by t_LostFocus, so it runs from the event loop after that method has returned. Its catch
// blocks no longer cover this code, which therefore needs its own.
void ordemretira::perguntaproducao() {
  try {
    if (ui::dialogs().msgBoxAmidTyping(QStringLiteral("Deseja Gerar Numero de Ordem de Produção Para esta Ordem de retirada??"),
                                       ui::vbYesNo | ui::vbCritical, titulo()) != ui::vbYes)
      return;
    // The right to save is checked after the answer and before a number is asked for, so a user
    // without it does not use one up.
    if (!security::direitos().podegravar) {
      common::exibemensagem(QStringLiteral("Você Não Tem Permissão Para Salvar"));
    } else if (const auto n = geranumeroproducao(common::bnc4(), t[0]->text())) {
      // The number goes into box 15, from which the next save takes it as numeroordem. When none
      // is given, the box stays as it was.
      t[15]->setText(*n);
    }
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
  }
}

// A new order under `numero`: an empty form with its client, the client's
// name kept.
void ordemretira::novaordem(const QString& numero) {
  // Querying with an empty number empties the items grid, so the new order does not appear with
  // the items of the last one.
  dt2->setRecordSource(consultaitens(), {QString()});
  dt2->refresh();
  // The clearing has to come before the boxes are filled, or it would wipe the number and client
  // just written.
  limpa();
  tela_.opened(numero);
  // Together with the key set in tela_, this makes the first save an insertion. salvarc_Click asks
  // for both, so a number changed by hand afterwards is not saved as this new order.
  ordemnova_ = true;
  t[0]->setText(numero);
  t[4]->setText(numero.left(5));
  t[4]->setEnabled(false);
  if (nomecliente_) t[5]->setText(*nomecliente_);
  t[1]->setFocus();
}

// ---- Saving -------------------------------------------------------------

void ordemretira::salvarc_Click() {
  // Saves the header in three parts: checks, copying the boxes into a record, and a write that may
  // have to ask the user about a conflict. Nothing is written before the checks have passed.
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Tem Permissão Para Salvar"));
    return;
  }
  CabecalhoOrdem c;
  c.numero = t[0]->text();
  c.cliente = t[4]->text();
  // conferecabecalho is asked twice with the same data. This first time only the client refusals
  // are reported and a blank number falls through; it is reported below, after the client's name
  // has been put back in its box.
  switch (conferecabecalho(c)) {
    case RecusaCabecalho::ClienteEmBranco:
      common::exibemensagem(QStringLiteral("O Número do Cliente Está em Branco"));
      // Box 4 is disabled once an order is loaded or opened, and a disabled box cannot take the
      // focus.
      if (t[4]->isEnabled()) t[4]->setFocus();
      return;
    case RecusaCabecalho::ClienteDeOutraOrdem:
      common::exibemensagem(QStringLiteral("Este Cliente não é desta O.S"));
      if (t[4]->isEnabled()) t[4]->setFocus();
      return;
    default:
      break;
  }
  if (nomecliente_) t[5]->setText(*nomecliente_);
  if (conferecabecalho(c) == RecusaCabecalho::NumeroEmBranco) {
    common::exibemensagem(QStringLiteral("O Número da Ordem Está em Branco"));
    t[0]->setFocus();
    return;
  }
  c.veiculo = t[1]->text();
  c.chapa = t[2]->text();
  c.emissao = t[3]->text();
  c.nome = t[5]->text();
  c.retiradopor = t[6]->text();
  c.dataretirada = t[7]->text();
  c.observacao = t[8]->text();
  c.seloinicial = t[9]->text();
  c.selofinal = t[10]->text();
  c.entrada = t[11]->text();
  c.saida = t[12]->text();
  c.obsproducao = t[13]->text();
  c.triagem = t[14]->text();
  c.numeroordem = t[15]->text();
  c.nfremessa = t[16]->text();
  c.datanota = t[17]->text();
  c.procedimento = t[18]->text();
  c.sigla = t[19]->text();
  c.datanfsaida = t[20]->text();
  c.nfsaida = t[21]->text();
  c.entrega = t[22]->text();
  c.observaproducao = t[24]->text();
  c.ativofixo = CH->isChecked();
  // The order the header loaded or opened new.
  c.novo = ordemnova_ && c.numero == tela_.key;
  // The row as it was loaded under this number. The write compares with it to tell the user's
  // changes from those made elsewhere in the meantime.
  c.lido = tela_.forSave(c.numero);
  try {
    GravacaoOrdem g;
    // The callback tries the write and returns nothing on success or the conflict it met. It may
    // be run again after the question, with the row it should then compare against, which is why
    // lido is copied into c each time. A false result means the order was not saved, and the boxes
    // keep what was typed. The reload is the same one that leaving box 0 does, and rotulos
    // supplies the names shown for the columns.
    if (!common::gravaperguntando(
            c.lido,
            [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
              c.lido = lido;
              g = gravacabecalho(common::bnc4(), common::bnc(), c);
              if (g.gravada) return std::nullopt;
              return g.conflito;
            },
            [&] { t_LostFocus(0); }, rotulos()))
      return;
    // The row just written becomes the basis of comparison. Without this, a second save would
    // compare with the old row and report the user's own change as a conflict.
    tela_.loaded(g.numero, g.gravado);
    ordemnova_ = false;
    // The number can differ from the proposed one when something else took it first. The box must
    // then follow the saved number, and the user is told who took the old one and what the order
    // is called now.
    if (g.numero != c.numero) {
      t[0]->setText(g.numero);
      common::exibemensagem(numerotomado(c.numero, g.tomadopor) + QChar(13) + QStringLiteral("Esta Ordem foi gravada com o número ") +
                            g.numero + u'.');
    }
    OP[g.retirado ? 0 : 1]->setChecked(true);
    // The saved order is read again, so the grid on dt0 shows what the table holds and the
    // deletion commands have a current row for it.
    dt0->setRecordSource(kOrdensDoNumero, {g.numero});
    dt0->refresh();
    encheitens();
  } catch (const platform::NumberedError& e) {
    erronalinha(e.number(), 80, platform::errorText(e));
  } catch (const std::exception& e) {
    erronalinha(5, 80, platform::errorText(e));
  }
}

common::Rotulos ordemretira::rotulos() const {
  common::Rotulos r;
  // Keys are column names in lower case, so box 2 gives "chapa" with the caption of that box.
  // Taking them from the table used for loading gives a box added there its caption in conflict
  // messages too.
  for (const auto& [i, coluna] : kCaixasDaOrdem) r.insert(QString::fromUtf8(coluna).toLower(), common::legendadacaixa(*t[i]));
  // The check box is not in the table of text boxes, so its column is added by hand.
  r.insert(QStringLiteral("ativo fixo"), common::legendadacaixa(*CH));
  return r;
}

void ordemretira::CommandXPFree9_Click() {
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Tem Permissão Para Salvar"));
    return;
  }
  PainelDatas p;
  p.numero = t[25]->text();
  p.emissao = t[26]->text();
  p.retirada = t[31]->text();
  p.entrada = t[40]->text();
  p.triagem = t[33]->text();
  p.saida = t[34]->text();
  p.finalizacao = t[35]->text();
  p.aprovacao = t[36]->text();
  p.aprovacaofinal = t[41]->text();
  p.retiradopor = t[37]->text();
  p.entreguepor = t[38]->text();
  p.entrega = t[39]->text();
  // Tells the write whether the number was proposed by CommandXPFree19_Click for an order that
  // does not exist yet, or belongs to an order opened from the board.
  p.numeronovo = numeronovo_;
  // The order the panel loaded: only what its user changed is written. The
  // header keeps the order as it loaded it: its boxes do not show what the
  // panel wrote, so its save leaves those columns as the panel wrote them.
  p.lido = painel_.forSave(p.numero);
  try {
    // Same protocol as in salvarc_Click: no value on success, otherwise the conflict. The state is
    // updated inside the callback, at the moment the write succeeds, because g does not live
    // beyond it. The number is put back in box 25, as the write may have given another.
    if (!common::gravaperguntando(
            p.lido,
            [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
              p.lido = lido;
              const GravacaoPainel g = gravapaineldatas(common::bnc4(), common::bnc(), p);
              if (g.conflito) return g.conflito;
              painel_.loaded(g.numero, g.gravado);
              t[25]->setText(g.numero);
              return std::nullopt;
            },
            [&] { recarregapainel(); }))
      return;  // the panel stays open
  } catch (const ErroNaLinha& e) {
    // Nothing was written: the panel stays open with what was typed.
    erronalinha(e.number(), e.linha(), platform::errorText(e));
    return;
  } catch (const platform::NumberedError& e) {
    // Nor was anything written here: the panel stays open as well.
    erronalinha(e.number(), 1130, platform::errorText(e));
    return;
  }
  // The order exists from here on, so it must no longer be treated as new by a later save from
  // this panel.
  numeronovo_ = false;
  // The refresh has its own try because the save is already done: a failure here is reported, but
  // the panel still closes, and the user is not led to save again.
  try {
    // Without a query in ordemr1 the board has not been filled, and there is nothing to bring up
    // to date.
    if (!ordemr1->recordSource().isEmpty()) {
      ordemr1->refresh();
      Enche_Grid();
    }
  } catch (const platform::NumberedError& e) {
    erronalinha(e.number(), 1130, platform::errorText(e));
  }
  vbActiveContainer3->hide();
}

void ordemretira::mostrapainel(const PainelDatas& p) {
  // Pairs each box with the field it shows. The pointers refer into p and are used up within this
  // call. The same pairs appear in reverse in CommandXPFree9_Click, so a field added to one has to
  // be added to the other.
  const std::pair<int, const QString*> campos[] = {{25, &p.numero},      {26, &p.emissao},     {31, &p.retirada},
                                                   {40, &p.entrada},     {33, &p.triagem},     {34, &p.saida},
                                                   {35, &p.finalizacao}, {36, &p.aprovacao},   {41, &p.aprovacaofinal},
                                                   {39, &p.entrega},     {37, &p.retiradopor}, {38, &p.entreguepor}};
  for (const auto& [campo, texto] : campos) t[campo]->setText(*texto);
  // Without a row that was read, painel_ keeps its earlier content, so a caller that may have
  // none, such as MSFlexGrid1_DblClick, resets it first.
  if (p.lido) painel_.loaded(p.numero, *p.lido);
}

void ordemretira::recarregapainel() {
  try {
    // Used when the user wants the stored values after a conflict. If the order no longer has a
    // row, the boxes stay as they are.
    if (const std::optional<PainelDatas> lido = lepaineldatas(common::bnc4(), t[25]->text())) mostrapainel(*lido);
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
  }
}

// ---- Items --------------------------------------------------------------

void ordemretira::encheitens() {
  // Reads the number from box 0, so that box must already hold the saved number; salvarc_Click
  // corrects it before calling this.
  dt2->setRecordSource(consultaitens(), {t[0]->text()});
  dt2->refresh();
}

void ordemretira::CommandXPFree1_Click() {
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Tem Permissão Para Salvar"));
    return;
  }
  // The code is required because it identifies the item; the remaining fields go to gravaitem as
  // they stand.
  if (t[27]->text().isEmpty()) {
    t[27]->setFocus();
    common::exibemensagem(QStringLiteral("Por Favor Coloque o Código"));
    return;
  }
  try {
    // The values go in by position: order, client, code, description, quantity, capacity, type.
    // They are all text, so two swapped ones would still compile.
    gravaitem(common::bnc4(),
              {t[0]->text(), t[4]->text(), t[27]->text(), t[28]->text(), M[0]->text(), t[29]->text(), t[30]->text()});
    encheitens();
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
    // The typed item stays in its boxes after a failure, so it can be corrected and sent again.
    return;
  }
  // Clears the line for the next item and goes back to the code box, so several items can be
  // entered in a row from the keyboard.
  for (int i : {27, 28, 29, 30}) t[i]->clear();
  M[0]->setText(QStringLiteral("0"));
  t[27]->setFocus();
}

void ordemretira::tab1_DblClick() {
  // Brings the recordset to the row chosen in the grid; the reads and the deletion below act on
  // that current row. Without a row, nothing happens.
  if (!tab1->moveToCurrentRow()) return;
  db::RecordSet& rs = dt2->recordset();
  t[27]->setText(db::toText(rs.value(QStringLiteral("CODIGO EXTINTOR"))));
  t[28]->setText(db::toText(rs.value(QStringLiteral("DESCRICAO"))));
  t[29]->setText(db::toText(rs.value(QStringLiteral("CAPACIDADE"))));
  t[30]->setText(db::toText(rs.value(QStringLiteral("TIPO"))));
  const QVariant retirado = rs.value(QStringLiteral("RETIRADO"));
  // Shown in the Brazilian form, so 2.5 appears as "2,5", and a null quantity as "0".
  M[0]->setText(db::isNull(retirado) ? QStringLiteral("0")
                                     : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(db::toDouble(retirado)));
  // The item is already in the edit boxes at this point. A user without the right to delete, or
  // who answers no, is left with it there.
  if (!security::direitos().podeexcluir) return;
  if (!common::confirma(QStringLiteral("Deseja Excluir Este Itém?")) || !common::confirma(QStringLiteral("Confirme?"))) return;
  try {
    registers::excluilinhadalista(common::bnc4(), rs,
                                  registers::excluiu(security::usuario().usuariologado, t[27]->text(), kCaption));
    dt2->refresh();
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
  }
}

void ordemretira::M_KeyPress(int Index, int& KeyAscii) {
  const QString texto = M[Index]->text();
  // A key code of 0 drops the key. A second separator of the same kind is dropped, and so is a
  // point once there is a comma: in "1,5" neither "," nor "." is accepted any more.
  if ((KeyAscii == '.' || KeyAscii == ',') && texto.contains(QChar(KeyAscii))) KeyAscii = 0;
  if (KeyAscii == '.' && texto.contains(u',')) KeyAscii = 0;
  // The point goes round filtranumero and reaches the box unchanged; other keys are left for it to
  // accept or drop.
  if (KeyAscii != '.' && KeyAscii != 0) KeyAscii = common::filtranumero(KeyAscii);
  // Enter is passed on to the frame's own key handling, which this handler would otherwise keep
  // from seeing it.
  if (KeyAscii == 13) security::frameKeyPress(*this, KeyAscii);
}

void ordemretira::CommandXPFree19_Click() {
  const QString cliente = common::pesquisarapida(t[25]);
  t[25]->setText(cliente);
  for (int i : {26, 41, 40, 39, 38, 37, 36, 35, 33, 31, 34}) t[i]->clear();
  // Forgets the row of the order shown before; otherwise the save of the new one would be compared
  // with it.
  painel_ = {};
  try {
    const std::optional<QString> numero = registers::proximonumero(common::bnc(), cliente, ui::clock().today());
    if (!numero) {
      common::exibemensagem(QStringLiteral("Este Cliente Já Usou as 999 Ordens do Ano!"));
      t[25]->clear();
      return;
    }
    // The client code in box 25 is replaced by the full number proposed for it. numeronovo_ is set
    // only after that, so a failed lookup does not mark anything as new.
    t[25]->setText(*numero);
    numeronovo_ = true;
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
    return;
  }
  vbActiveContainer3->show();
  vbActiveContainer3->raise();
  t[25]->setFocus();
}

// ---- The board ----------------------------------------------------------

int ordemretira::opcaoescolhida() const {
  // The index of the checked option, which filtroperiodo and colunadata_ work with; -1 when none
  // is checked.
  for (int i = 0; i < 9; ++i)
    if (Option2[i]->isChecked()) return i;
  return -1;
}

void ordemretira::periodo() {
  // Works as a gate: a choice is accepted in state 2 and uses it up, so a call that does not come
  // from the user's choice runs no query.
  if (estadoform != 2) return;
  estadoform = 1;
  const int opcao = opcaoescolhida();
  // Remembers the last option chosen, so that a query made while none is checked still has a date
  // column to go by.
  if (opcao >= 0) colunadata_ = opcao;
  // passo follows the progress of the method and ends up in the error message: 30 before the query
  // is built, 50 while building it, 60 while running it.
  int passo = 30;
  try {
    if (Combo1->currentIndex() >= 0) {
      passo = 50;
      const ConsultaQuadro q = filtroperiodo(Combo1->currentIndex(), opcao, colunadata_, ui::clock().today(), inicioperiodo);
      ordemr1->setRecordSource(q.sql, q.params);
    }
    // With no period chosen, the last query is run again; if there has been none, there is nothing
    // to show.
    if (ordemr1->recordSource().isEmpty()) return;
    passo = 60;
    ordemr1->refresh();
    Enche_Grid();
  } catch (const platform::NumberedError& e) {
    erronalinha(e.number(), passo, platform::errorText(e));
  }
}

void ordemretira::Combo1_Click() { periodo(); }

void ordemretira::Option2_Click(int) {
  // An option may be clicked without the period box ever having had the focus, so the gate of
  // periodo is opened here.
  estadoform = 2;
  periodo();
}

void ordemretira::CommandXPFree20_Click() {
  // Searching one order closes the gate of periodo, so a pending period choice cannot replace the
  // result.
  estadoform = 1;
  if (t[42]->text().trimmed().isEmpty()) {
    common::exibemensagem(QStringLiteral("Entre um Número de ordem Válido!"));
    return;
  }
  if (opcaoescolhida() >= 0) colunadata_ = opcaoescolhida();
  try {
    const ConsultaQuadro q = buscaordem(t[42]->text());
    ordemr1->setRecordSource(q.sql, q.params);
    ordemr1->refresh();
    Enche_Grid();
  } catch (const platform::NumberedError& e) {
    erronalinha(e.number(), 40, platform::errorText(e));
  }
}

void ordemretira::verad_Click() {
  try {
    // Opens the board on the view that vistames builds for today, whatever period and option are
    // selected in it.
    const ConsultaQuadro q = vistames(ui::clock().today());
    ordemr1->setRecordSource(q.sql, q.params);
    ordemr1->refresh();
    Enche_Grid();
  } catch (const platform::NumberedError& e) {
    erronalinha(e.number(), 10, platform::errorText(e));
  }
  // Centres the board over gr: a width of 1280 against 1240 gives 640 - 620 = 20. A board wider
  // than gr would give a negative position, and the 0 keeps its left edge and caption in view.
  vbActiveContainer2->move(std::max(0, gr->width() / 2 - vbActiveContainer2->width() / 2), ui::twips(840));
  vbActiveContainer2->raise();
  vbActiveContainer2->show();
}

// The board is a copy made from the recordset, so ordemr1 must be refreshed before this call and
// the call repeated after each refresh.
void ordemretira::Enche_Grid() { quadro_->mostra(ordemr1->recordset()); }

void ordemretira::MSFlexGrid1_DblClick() {
  const int linha = MSFlexGrid1->currentIndex().row();
  // No selection gives row -1, and row 0 is not an order.
  if (linha < 1) return;
  auto celula = [&](int c) { return quadro_->texto(linha, c); };
  // The panel shows the order's row as it reads it now, which its save
  // compares with; the board's cells when it has no main-line row.
  std::optional<PainelDatas> lido;
  try {
    lido = lepaineldatas(common::bnc4(), celula(1));
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
    return;
  }
  // Reset before the boxes are filled, so that when no row was read the save does not compare with
  // the order opened previously.
  painel_ = {};
  if (lido) {
    mostrapainel(*lido);
  } else {
    // Box and board column, for an order shown from the board's own cells: column 1 is the number
    // and goes to box 25, column 4 the entry date and goes to box 40.
    const std::pair<int, int> campos[] = {{25, 1}, {26, 2}, {31, 3}, {40, 4},  {33, 5},  {34, 6},
                                          {35, 7}, {36, 8}, {41, 9}, {39, 10}, {37, 11}, {38, 12}};
    for (const auto& [campo, coluna] : campos) t[campo]->setText(celula(coluna));
  }
  {
    // The number is also put in the header box, which other commands hand over, but with its
    // signals blocked, so the change does not set off the handlers connected to them.
    const QSignalBlocker semcarga(t[0]);
    t[0]->setText(celula(1));
  }
  // An order from the board exists already, even if CommandXPFree19_Click was used just before and
  // left the flag set.
  numeronovo_ = false;
  vbActiveContainer3->show();
  vbActiveContainer3->raise();
  t[25]->setFocus();
}

// ---- Deleting -----------------------------------------------------------

namespace {

// An order kept is not deleted: says why.
bool mantida(OrdemMantida m) {
  // A reason without messages means the deletion went through, so the result is false exactly when
  // the list is empty.
  const QStringList mensagens = mensagensordemmantida(m);
  for (const QString& mensagem : mensagens) common::exibemensagem(mensagem);
  return !mensagens.isEmpty();
}

// An order with identified equipment is not deleted: says so.
bool confirmada(const QString& numero) {
  // True means that the deletion must stop, not that it was confirmed. The message is shown only
  // when equipment was found, as the second call is skipped otherwise.
  return temequipamento(common::bnc4(), numero) && mantida(OrdemMantida::Equipamento);
}

}  // namespace

bool ordemretira::naordem() {
  // The row chosen in the grid comes first. With none chosen, the current row of dt0 will do, as
  // after a load, provided there is one and it lies between the ends.
  if (DataGrid1->moveToCurrentRow()) return true;
  const db::RecordSet& rs = dt0->recordset();
  return rs.isOpen() && rs.count() > 0 && !rs.eof() && !rs.bof();
}

void ordemretira::exclui_Click() {
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Está Autorizado Excluir!"));
    return;
  }
  if (!naordem()) return;
  db::RecordSet& rs = dt0->recordset();
  // Number and flag are copied before the questions, because the deletion and the refresh that
  // follow leave the recordset without this row.
  const QString numero = db::toText(rs.value(QStringLiteral("NUMERO RETIRADA")));
  const bool segunda = db::toFlag(rs.value(QStringLiteral("producao p1")));
  try {
    // Checked before asking, so that the user does not confirm twice something that will be
    // refused.
    if (confirmada(numero)) return;
    if (numero.isEmpty()) return;
    if (!common::confirma(QStringLiteral("Você tem Certeza que Deseja Excluir Esta O.R?")) ||
        !common::confirma(QStringLiteral("Confirme?")))
      return;
    // Equipment identified while the questions were open stops it too.
    if (mantida(excluiordem(common::bnc4(), numero, segunda))) return;
    // Written only after the order is gone, so a refused or failed deletion leaves no audit row
    // saying it happened.
    security::gravaevento(security::usuario().usuariologado, QStringLiteral("Excluiu : ") + numero + QStringLiteral(", "),
                          kCaption, QStringLiteral("false"));
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
    return;
  }
  // The header is cleared before the grids are read again, since its boxes may still show the
  // deleted order, and a save would write from them.
  limpa();
  dt0->refresh();
  dt2->refresh();
}

void ordemretira::DataGrid1_DblClick() {
  // Without the right, or without a row under the pointer, the double click has no effect and
  // gives no message.
  if (!security::direitos().podeexcluir || !DataGrid1->moveToCurrentRow()) return;
  db::RecordSet& rs = dt0->recordset();
  const QString numero = db::toText(rs.value(QStringLiteral("NUMERO RETIRADA")));
  const bool segunda = db::toFlag(rs.value(QStringLiteral("producao p1")));
  try {
    if (confirmada(numero)) return;
    if (!common::confirma(QStringLiteral("Deseja Excluir Esta Ordem?")) || !common::confirma(QStringLiteral("Confirme?"))) return;
    // A refusal is explained to the user by mantida itself. The list is read again either way, so
    // it also shows what changed while the questions were open.
    mantida(excluiordem(common::bnc4(), numero, segunda));
    dt0->refresh();
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
  }
}

void ordemretira::elimdupl_Click() {
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Está Autorizado Excluir!"));
    return;
  }
  try {
    // Works on the table through the connection and not on the order shown; the header and the
    // grids are not read again afterwards.
    eliminaduplicatas(common::bnc4());
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
    return;
  }
  common::exibemensagem(QStringLiteral("Pronto!"));
}

// ---- Hand-overs ---------------------------------------------------------

void ordemretira::relteste_Click() {
  // The override cursor stays until it is taken back, so each way out of this method has to call
  // ponteiropadrao.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Looks at the stored row, not at box 12: a date typed but not yet saved still brings up the
  // question. With no current order, the question is skipped.
  if (naordem() && db::isNull(dt0->recordset().value(QStringLiteral("DATA SAIDA")))) {
    const QString cr(QChar(13));
    // The second button, No, is the default, so pressing Enter without reading does not go on
    // without a date.
    const int r = ui::dialogs().msgBox(QStringLiteral("Esta Ordem de Retirada Não Possui ") + cr +
                                           QStringLiteral("Data da Previsão de Saída Digitada") + cr +
                                           QStringLiteral("Deseja Continuar Assim Mesmo?"),
                                       ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, titulo());
    if (r != ui::vbYes) {
      security::ponteiropadrao();
      return;
    }
    common::exibemensagem(QStringLiteral(
        "Então saiba que as Datas de PROXIMA RECARGA e PROXIMO TESTE serão calculados baseando-se na data de Hoje!"));
  }
  // The number is handed over through the shared state, and has to be there before the other form
  // is shown.
  common::shared().ordemidentificacao = t[0]->text();
  abre(QStringLiteral("identifica"));
  security::ponteiropadrao();
}

void ordemretira::DBGrid3_DblClick() {
  if (!DBGrid3->moveToCurrentRow()) return;
  // Only the number is put in the box here. The order itself is loaded by t_LostFocus when the
  // focus leaves box 0, which is why the box is given the focus.
  t[0]->setText(db::toText(dt0->recordset().value(QStringLiteral("NUMERO RETIRADA"))));
  t[0]->setFocus();
  pan1->hide();
}

void ordemretira::Option3_Click() {
  // Replaces the client's list in the picker with the main-line orders of every client, and the
  // occurrences grid follows since it shows dt0 too. Option4_Click does the same from the highest
  // number down.
  dt0->setRecordSource(QStringLiteral("SELECT * FROM ORDEM WHERE [producao p1] = FALSE ORDER BY [NUMERO RETIRADA]"));
  dt0->refresh();
}

void ordemretira::Option4_Click() {
  dt0->setRecordSource(QStringLiteral("SELECT * FROM ORDEM WHERE [producao p1] = FALSE ORDER BY [NUMERO RETIRADA] DESC"));
  dt0->refresh();
}

void ordemretira::agentes_Click() {
  // The order travels in codigoselecionado, the same value this form takes and clears in its own
  // first activation.
  common::shared().codigoselecionado = t[0]->text();
  abre(QStringLiteral("andamento"));
}

void ordemretira::CommandXPFree12_Click() {
  common::shared().codigoselecionado = t[0]->text();
  abre(QStringLiteral("nr23"));
}

void ordemretira::CommandXPFree6_Click() {
  common::shared().codigoselecionado = t[0]->text();
  // The form is fetched before it is shown because its two panels must be switched first: a modal
  // show would not come back here until the form is closed.
  ui::FormBase* f = formulario(QStringLiteral("transfer"));
  if (!f) return;
  if (QWidget* g = f->findChild<QWidget*>(QStringLiteral("gr"))) g->show();
  if (QWidget* g1 = f->findChild<QWidget*>(QStringLiteral("gr1"))) g1->hide();
  abre(QStringLiteral("transfer"), ui::ShowMode::Modal);
}

void ordemretira::CommandXPFree18_Click() { abre(QStringLiteral("abastec"), ui::ShowMode::Modal); }

void ordemretira::lancempres_Click() {
  if (!naordem() || t[0]->text().isEmpty()) return;
  ui::FormBase* f = formulario(QStringLiteral("emprestimo"));
  // The boxes of the other form are filled by name before it is shown. If the program has no such
  // form, caixade returns null, the fills are skipped and abre does nothing.
  if (QLineEdit* c = caixade(f, "t(1)")) c->setText(t[0]->text());
  if (QLineEdit* c = caixade(f, "t(3)")) c->setText(t[4]->text());
  abre(QStringLiteral("emprestimo"));
}

void ordemretira::lantesteman_Click() {
  ui::FormBase* f = formulario(QStringLiteral("testemangueiras"));
  if (QLineEdit* c = caixade(f, "t(0)")) c->setText(t[0]->text());
  abre(QStringLiteral("testemangueiras"));
}

void ordemretira::aneco_Click() { abre(QStringLiteral("AnexoP"), ui::ShowMode::Modal); }

void ordemretira::aquir_Click() { abre(QStringLiteral("selos"), ui::ShowMode::Modal); }

void ordemretira::confipress_Click() { ui::dialogs().printerName(QString()); }

}  // namespace workshop

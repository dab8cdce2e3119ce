/*
 * Builds the form of fixed monthly quotes in code, then serves its client header, the grid of
 * staged lines and the deletions. The client list sits in orcam[0] and the staged lines in
 * orcam[1]; mostracliente copies the current client into the header boxes, the change of t[0] runs
 * t0_Change, that points orcam[1] at the client's lines, and its refresh runs mostralinha to fill
 * the line boxes. Handlers therefore move or refresh orcam[0] and then call mostracliente, and the
 * grid follows by itself. Rights are checked before a save or a deletion, and database errors
 * mostly end in a message with the form still open.
 */
#include "sales/orcamento/orcamento.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/form_menus.h"
#include "sales/fixed_quote_record.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace sales {

namespace {

// The columns of the staged lines the grid and the line boxes show.
const QString kColunasLinhas = QStringLiteral(
    "SELECT [CODIGO DO CLIENTE], SERVICO, DISCRIMINACAO, [VALOR 2], QUANTIDADE, subtotal1, [TOTAL GERAL], desconto, VALIDADE, "
    "[PRAZO DE ENTREGA], [CONDICOES PARA ATE 50], [PRIMEIRA LINHA OBSERVACAO], [SEGUNDA LINHA OBSERVACAO], "
    "[TERCEIRA LINHA OBSERVACAO], id FROM ORCAMENTOS WHERE ");

// The header boxes and the client list's columns they show.
const struct {
  // Position in the control array t. The numbers have gaps because the same array also holds the
  // boxes of the line area and the floating panels, so an index used here must not be reused
  // there.
  int indice;
  const char* coluna;
  const char* legenda;
  int largura;
} kCabecalho[] = {{0, "CODIGO DO CLIENTE", "Código", 60}, {5, "CLIENTE", "Nome", 260}, {6, "ENDEREÇO", "Endereço", 260},
                  {2, "TELEFONE 1", "Tel", 110},        {3, "FAX", "Fax", 110},         {4, "RESPONSAVEL", "Resp", 160},
                  {7, "VENDEDOR", "Vend", 60},          {17, "ATIVO", "Ativo", 90},     {18, "MES ORCAMENTO", "Mes Orç", 40},
                  {19, "CGC", "CGC", 140},              {20, "INCESTAT", "I.E", 120}};

// The line boxes and the staged columns they show.
const struct {
  // Position in t, as in kCabecalho. The observation boxes are numbered 25, 27, 26 for the first,
  // second and third line, so sorting them by number would swap the last two.
  int indice;
  const char* coluna;
} kLinha[] = {{28, "PRAZO DE ENTREGA"},          {29, "VALIDADE"},
              {30, "CONDICOES PARA ATE 50"},     {25, "PRIMEIRA LINHA OBSERVACAO"},
              {27, "SEGUNDA LINHA OBSERVACAO"},  {26, "TERCEIRA LINHA OBSERVACAO"}};

// Shared by the grid's value columns and by mostralinha for TOTAL and desconto, so an amount looks
// the same in the grid and in its box.
const QString kFormatoValor = QStringLiteral("###,##0.00");

// The captions are narrow literals with accents, hence the explicit UTF-8 conversion. The parent
// owns the label, so callers need not keep the pointer.
QLabel* rotulo(const char* texto, QWidget* pai) { return new QLabel(QString::fromUtf8(texto), pai); }

}  // namespace

// Creates the widgets first and connects the handlers at the end, once the arrays hold their
// elements. Handlers find boxes and buttons by array index, so changing an index here means
// changing it in the handlers and in kCabecalho or kLinha too.
orcamento::orcamento() : ui::FormBase(QStringLiteral("orcamento")) {
  setWindowTitle(QStringLiteral("Painel"));
  ui::FormBuilder b(*this);
  // The order gives each data control its connection: orcam[0] reads the client list through BNC1
  // and orcam[1] the staged lines through BNC3, the same connections the delete and save handlers
  // write to.
  const QStringList catalogos{QStringLiteral("BNC1"), QStringLiteral("BNC3"), QStringLiteral("BNC7"), QStringLiteral("BNC4")};
  for (int i = 0; i < 4; ++i) {
    orcam[size_t(i)] = new db::DataControl(this);
    orcam[size_t(i)]->setObjectName(QStringLiteral("orcam(%1)").arg(i));
    orcam[size_t(i)]->setConnectionKey(catalogos[i]);
  }

  auto* principal = new QVBoxLayout(this);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  excluitipo = registers::itemmenu(opcoes, "excluitipo", "Excluir Extintor do Tipo");
  opcoes->addSeparator();
  sair = registers::itemmenu(opcoes, "sair", "Sai&r", QKeySequence(Qt::Key_F12));
  security::frameHelpMenu(*this, barra);
  principal->setMenuBar(barra);

  // Holds the whole working area. The floating panels are its children too, and Form_Activate
  // hands it to the security frame.
  gr = b.add<QWidget>(QStringLiteral("gr"));
  principal->addWidget(gr);
  auto* corpo = new QVBoxLayout(gr);
  corpo->setContentsMargins(0, 0, 0, 0);

  // Header: the client in hand.
  auto* cabecalho = new QGridLayout;
  // Each entry takes two grid columns, label and box, and the row wraps at column 8, so four pairs
  // fit in a row. The eleven entries give rows of 4, 4 and 3, with "Mes Orç" opening the third.
  int coluna = 0, linha = 0;
  for (const auto& c : kCabecalho) {
    QLineEdit* e = b.add(t, c.indice, gr);
    // Read-only stops typing but not setText, so mostracliente can still fill the box and a new
    // code in t[0] still reaches t0_Change.
    e->setReadOnly(true);
    e->setMinimumWidth(c.largura);
    cabecalho->addWidget(rotulo(c.legenda, gr), linha, coluna);
    cabecalho->addWidget(e, linha, coluna + 1);
    coluna += 2;
    if (coluna >= 8) {
      coluna = 0;
      ++linha;
    }
  }
  corpo->addLayout(cabecalho);

  // The quote lines of the client.
  auto* meio = new QHBoxLayout;
  GroupXPFree3 = b.add<QGroupBox>(QStringLiteral("GroupXPFree3"), gr);
  auto* linhas = new QVBoxLayout(GroupXPFree3);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), GroupXPFree3);
  // The columns name fields of kColunasLinhas and must stay in that query. The client code is
  // given width 0, and id is queried without a grid column because the save needs it to identify
  // the line.
  DataGrid1->setColumns({{QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("CODIGO DO CLIENTE"), 0},
                         {QStringLiteral("SERVICO"), QStringLiteral("Código"), 60},
                         {QStringLiteral("QUANTIDADE"), QStringLiteral("Quant."), 50},
                         {QStringLiteral("DISCRIMINACAO"), QStringLiteral("Descrição"), 260},
                         {QStringLiteral("VALOR 2"), QStringLiteral("Valor"), 80, kFormatoValor},
                         {QStringLiteral("subtotal1"), QStringLiteral("SubTotal"), 80, kFormatoValor},
                         {QStringLiteral("TOTAL GERAL"), QStringLiteral("TOTAL GERAL"), 90, kFormatoValor}});
  DataGrid1->setDataSource(orcam[1]);
  DataGrid1->setMinimumHeight(200);
  linhas->addWidget(DataGrid1, 1);
  auto* caixas = new QGridLayout;
  const char* legendaslinha[] = {"Prazo Entrega:", "Validade :", "Condições de Pagamento :"};
  // The captions pair with t[28], t[29] and t[30]; for i = 2, "Condições de Pagamento :" stands
  // beside t[30].
  for (int i = 0; i < 3; ++i) {
    caixas->addWidget(rotulo(legendaslinha[i], GroupXPFree3), i, 0);
    caixas->addWidget(b.add(t, 28 + i, GroupXPFree3), i, 1);
  }
  auto* obs = new QGroupBox(QStringLiteral("Observações"), GroupXPFree3);
  auto* lobs = new QVBoxLayout(obs);
  // Placed in the order first, second, third observation line as kLinha maps them, not in numeric
  // order.
  for (int i : {25, 27, 26}) lobs->addWidget(b.add(t, i, obs));
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), obs);
  CommandXPFree2->setText(QStringLiteral("Salvar este"));
  lobs->addWidget(CommandXPFree2, 0, Qt::AlignRight);
  caixas->addWidget(obs, 0, 2, 3, 1);
  caixas->setColumnStretch(1, 1);
  caixas->setColumnStretch(2, 1);
  linhas->addLayout(caixas);
  meio->addWidget(GroupXPFree3, 1);

  // The panel "Painel" with the form's actions.
  auto* direita = new QVBoxLayout;
  b.add(pan, 0, gr)->setCaption(QStringLiteral("Painel"));
  auto* lp = new QGridLayout(pan[0]);
  lp->setContentsMargins(4, 24, 4, 4);
  b.add(Option1, 1, pan[0])->setText(QStringLiteral("Incl Inativos"));
  b.add(Option1, 0, pan[0])->setText(QStringLiteral("Excl Inativos"));
  // Both option buttons have pan[0] as parent, so Qt keeps them exclusive; the form opens with
  // "Excl Inativos" chosen.
  Option1[0]->setChecked(true);
  lp->addWidget(Option1[1], 0, 0);
  lp->addWidget(Option1[0], 0, 1);
  // The op array is split between two panels: 2 and 3 print from here, 0 and 1 belong to the
  // separation panel. One handler, op_Click, serves them and tells them apart by index.
  b.add(op, 3, pan[0])->setText(QStringLiteral("&Impr. Este"));
  b.add(op, 2, pan[0])->setText(QStringLiteral("&Impr. Todos"));
  lp->addWidget(op[3], 1, 0);
  lp->addWidget(op[2], 1, 1);
  BotaoExcluir = b.add<QPushButton>(QStringLiteral("BotaoExcluir"), pan[0]);
  BotaoExcluir->setText(QStringLiteral("Excluir"));
  BotaoImprimir = b.add<QPushButton>(QStringLiteral("BotaoImprimir"), pan[0]);
  BotaoImprimir->setText(QStringLiteral("Separar"));
  PESQUISAR = b.add<QPushButton>(QStringLiteral("PESQUISAR"), pan[0]);
  PESQUISAR->setText(QStringLiteral("Ver Ativo Fixo"));
  TEL = b.add<QPushButton>(QStringLiteral("TEL"), pan[0]);
  TEL->setText(QStringLiteral("Condições"));
  SAIR = b.add<QPushButton>(QStringLiteral("SAIR"), pan[0]);
  SAIR->setText(QStringLiteral("Sair"));
  lp->addWidget(BotaoExcluir, 2, 0);
  lp->addWidget(BotaoImprimir, 2, 1);
  lp->addWidget(PESQUISAR, 3, 0);
  lp->addWidget(TEL, 3, 1);
  lp->addWidget(SAIR, 4, 0, 1, 2);
  direita->addWidget(pan[0]);

  // Navigation, prints of the list, approval state and the quote's value.
  GroupXPFree2 = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"), gr);
  auto* lg = new QGridLayout(GroupXPFree2);
  b.add(CommandXPFree1, 1, GroupXPFree2)->setText(QStringLiteral("<<---"));
  b.add(CommandXPFree1, 0, GroupXPFree2)->setText(QStringLiteral("--->>"));
  lg->addWidget(CommandXPFree1[1], 0, 0);
  lg->addWidget(CommandXPFree1[0], 0, 1);
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), GroupXPFree2);
  Command1->setText(QStringLiteral("Relatório"));
  Command3D1 = b.add<QPushButton>(QStringLiteral("Command3D1"), GroupXPFree2);
  Command3D1->setText(QStringLiteral("Eti&quetas"));
  lg->addWidget(Command1, 1, 0);
  lg->addWidget(Command3D1, 1, 1);
  auto* aprovado = new QGroupBox(QStringLiteral("Aprovado"), GroupXPFree2);
  aprovado->setObjectName(QStringLiteral("fr(6)"));
  // Index 1 is "Sim" and index 0 is "Não"; marcaaprovado and ops_MouseUp rely on this. The group
  // box as common parent makes the pair exclusive.
  auto* la = new QHBoxLayout(aprovado);
  la->addWidget(b.add(ops, 1, aprovado));
  la->addWidget(b.add(ops, 0, aprovado));
  ops[1]->setText(QStringLiteral("&Sim"));
  ops[0]->setText(QStringLiteral("&Não"));
  lg->addWidget(aprovado, 2, 0, 1, 2);
  // Not only a display: CommandXPFree2_Click saves this box as the line's total, and the approval
  // reads the order's value from it.
  TOTAL = b.add<ui::MaskedEdit>(QStringLiteral("TOTAL"), GroupXPFree2);
  ui::setNumberBox(*TOTAL, ui::NumberBox::Amount);
  desconto = b.add<ui::MaskedEdit>(QStringLiteral("desconto"), GroupXPFree2);
  lg->addWidget(rotulo("Valor ", GroupXPFree2), 3, 0);
  lg->addWidget(TOTAL, 3, 1);
  lg->addWidget(rotulo("Desc", GroupXPFree2), 4, 0);
  lg->addWidget(desconto, 4, 1);
  Labelx = b.add<QLabel>(QStringLiteral("Labelx"), GroupXPFree2);
  Labelx->setWordWrap(true);
  lg->addWidget(Labelx, 5, 0, 1, 2);
  direita->addWidget(GroupXPFree2);
  direita->addStretch(1);
  meio->addLayout(direita);
  corpo->addLayout(meio, 1);

  // The conditions panel.
  b.add(pan, 3, gr)->setCaption(QStringLiteral("Condições de Pagamento"));
  pan[3]->hide();
  auto* lc = new QGridLayout(pan[3]);
  lc->setContentsMargins(4, 24, 4, 4);
  lc->addWidget(rotulo("Validade", pan[3]), 0, 0);
  lc->addWidget(b.add(t, 15, pan[3]), 0, 1, 1, 3);
  lc->addWidget(rotulo("Prazo de Entrega", pan[3]), 1, 0);
  lc->addWidget(b.add(t, 16, pan[3]), 1, 1, 1, 3);
  lc->addWidget(rotulo("Orçamentos Com:", pan[3]), 2, 0);
  lc->addWidget(rotulo("Condições", pan[3]), 2, 1);
  lc->addWidget(rotulo("Desc", pan[3]), 2, 2);
  lc->addWidget(rotulo("Acresc", pan[3]), 2, 3);
  // The additions run backwards against the discounts. For i = 1 the row is l1[1], t[13], M[1] for
  // the discount and M[4] for the addition.
  const int faixas[3][3] = {{14, 0, 5}, {13, 1, 4}, {12, 2, 3}};  // conditions box, discount, addition
  for (int i = 0; i < 3; ++i) {
    lc->addWidget(b.add(l1, i, pan[3]), 3 + i, 0);
    lc->addWidget(b.add(t, faixas[i][0], pan[3]), 3 + i, 1);
    lc->addWidget(b.add(M, faixas[i][1], pan[3]), 3 + i, 2);
    lc->addWidget(b.add(M, faixas[i][2], pan[3]), 3 + i, 3);
  }
  // Indexes 0 to 5 are exactly the M boxes the loop above created, so this has to come after it.
  for (int i = 0; i <= 5; ++i) M[i]->setMaximumWidth(80);
  auto* obsc = new QGroupBox(QStringLiteral("Observações"), pan[3]);
  auto* lo = new QVBoxLayout(obsc);
  // Same numbering habit as in the line area: the box with the higher number, 11, is placed before
  // 10.
  for (int i : {9, 11, 10}) lo->addWidget(b.add(t, i, obsc));
  lc->addWidget(obsc, 6, 0, 1, 4);
  b.add(ok, 0, pan[3])->setText(QStringLiteral("&Ok"));
  b.add(ok, 1, pan[3])->setText(QStringLiteral("&Cancelar"));
  lc->addWidget(ok[0], 7, 2);
  lc->addWidget(ok[1], 7, 3);
  lc->setColumnStretch(1, 1);
  pan[3]->resize(620, 360);

  // The separation panel.
  pn1 = b.add<ui::FloatingPanel>(QStringLiteral("pn1"), gr);
  pn1->setCaption(QStringLiteral("Selecione"));
  pn1->hide();
  auto* ls = new QGridLayout(pn1);
  ls->setContentsMargins(4, 24, 4, 4);
  auto* criterio = new QGroupBox(QStringLiteral("&Critério"), pn1);
  criterio->setObjectName(QStringLiteral("fr(8)"));
  auto* lcr = new QGridLayout(criterio);
  lcr->addWidget(b.add(op1, 3, criterio), 0, 0, 1, 2);
  lcr->addWidget(b.add(op1, 2, criterio), 1, 0, 1, 2);
  op1[3]->setText(QStringLiteral("Por Vencimento Recargas"));
  op1[2]->setText(QStringLiteral("Por Mês de Orçamento"));
  lcr->addWidget(rotulo("Mês", criterio), 2, 0);
  lcr->addWidget(b.add(t, 8, criterio), 2, 1);
  t[8]->setMaxLength(2);
  ls->addWidget(criterio, 0, 0, 1, 3);
  ls->addWidget(rotulo("Para Clientes Anteriores A: CLIENTE/", pn1), 1, 0, 1, 2);
  ls->addWidget(b.add(t, 21, pn1), 1, 2);
  t[21]->setMaxLength(2);
  ls->addWidget(rotulo("COLOCAR RECARGA", pn1), 2, 0, 1, 3);
  b.add(op, 0, pn1)->setText(QStringLiteral("&Separar"));
  b.add(op, 1, pn1)->setText(QStringLiteral("Fec&har"));
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"), pn1);
  CommandXPFree3->setText(QStringLiteral("Condições de Pagamento"));
  ls->addWidget(op[0], 3, 0);
  ls->addWidget(op[1], 3, 1);
  ls->addWidget(CommandXPFree3, 3, 2);
  pn1->resize(420, 240);

  // The approval panel.
  panapr = b.add<ui::FloatingPanel>(QStringLiteral("panapr"), gr);
  panapr->setCaption(QStringLiteral("Aprovação de Orçamento"));
  panapr->hide();
  auto* lap = new QGridLayout(panapr);
  lap->setContentsMargins(4, 24, 4, 4);
  lap->addWidget(rotulo("Orçamento Aprovado por (NOME DO SEU CLIENTE)", panapr), 0, 0, 1, 2);
  lap->addWidget(b.add(t, 24, panapr), 1, 0, 1, 2);
  lap->addWidget(rotulo("Data Aprovação", panapr), 2, 0);
  lap->addWidget(b.add(t, 23, panapr), 2, 1);
  // Ten characters fit the dd/MM/yyyy date that t_GotFocus puts here.
  t[23]->setMaxLength(10);
  lap->addWidget(rotulo("Nr Pedido do Cliente", panapr), 3, 0);
  lap->addWidget(b.add(t, 1, panapr), 3, 1);
  lap->addWidget(rotulo("Transportadora", panapr), 4, 0);
  cb1 = b.add<QComboBox>(QStringLiteral("cb1"), panapr);
  lap->addWidget(cb1, 4, 1);
  Command3 = b.add<QPushButton>(QStringLiteral("Command3"), panapr);
  Command3->setText(QStringLiteral("Ok"));
  Command7 = b.add<QPushButton>(QStringLiteral("Command7"), panapr);
  Command7->setText(QStringLiteral("Cancelar"));
  lap->addWidget(Command3, 5, 0);
  lap->addWidget(Command7, 5, 1);
  panapr->resize(420, 240);

  // Wiring.
  b.onChange(t[0], [this] { t0_Change(); });
  b.onClick(CommandXPFree2, &orcamento::CommandXPFree2_Click);
  b.onClick(PESQUISAR, &orcamento::PESQUISAR_Click);
  b.onClick(BotaoExcluir, &orcamento::BotaoExcluir_Click);
  connect(excluitipo, &QAction::triggered, this, [this] { excluitipo_Click(); });
  connect(sair, &QAction::triggered, this, [this] { closeForm(); });
  b.onClick(SAIR, [this] { closeForm(); });
  b.onKeyPress(t, &orcamento::t_KeyPress);
  b.onGotFocus(t, &orcamento::t_GotFocus);
  b.onLostFocus(t, &orcamento::t_LostFocus);
  b.onClick(op1, &orcamento::op1_Click);
  b.onClick(TEL, &orcamento::TEL_Click);
  b.onClick(CommandXPFree3, &orcamento::CommandXPFree3_Click);
  b.onKeyPress(M, &orcamento::M_KeyPress);
  b.onClick(ok, &orcamento::ok_Click);
  b.onClick(BotaoImprimir, &orcamento::BotaoImprimir_Click);
  b.onClick(op, &orcamento::op_Click);
  b.onClick(Command1, &orcamento::Command1_Click);
  b.onClick(Command3D1, &orcamento::Command3D1_Click);
  b.onClick(CommandXPFree1, &orcamento::CommandXPFree1_Click);
  // Connected to clicked and not to toggled, because clicked is not emitted by setChecked.
  // Otherwise marcaaprovado, run while moving through clients, would open the approval panel or
  // ask to delete an order. The button argument is fixed at 1, the value ops_MouseUp tests for.
  for (int i = 0; i < 2; ++i) connect(ops[i], &QRadioButton::clicked, this, [this, i] { ops_MouseUp(i, 1); });
  b.onClick(Command3, &orcamento::Command3_Click);
  b.onClick(Command7, &orcamento::Command7_Click);
  // The selection model is fetched after the grid has its columns and data source, since a Qt view
  // replaces its selection model when it gets another model, and a connection to the former one
  // would no longer fire.
  connect(DataGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { mostralinha(); });
  // Needed beside the row signal: a refresh can bring in other rows without a change of the
  // current row, and the boxes would keep the previous client's values.
  connect(orcam[1], &db::DataControl::refreshed, this, [this] { mostralinha(); });
  resize(1200, 660);
}

// The title also goes into the audit event and to the approval and order deletion calls, so
// changing the window title changes the text passed to them.
QString orcamento::legenda() const { return windowTitle(); }

// Prepares both data controls, then shows the first client. A client list that can't be read gives
// a message, and loading goes on.
void orcamento::Form_Load() {
  security::frameLoad(*this);
  orcam[0]->setRecordSource(QStringLiteral("SELECT * FROM [CLIENTES DE ORCAMENTO FX]"));
  try {
    orcam[0]->refresh();
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48);
  }
  carregacondicoes();
  // Gives the grid a valid source before a client is known. It must be set before mostracliente
  // below, which through t[0] replaces it with the client's own lines; in the reverse order those
  // lines would be lost again.
  orcam[1]->setRecordSource(kColunasLinhas + QStringLiteral("[CODIGO DO CLIENTE] IS NULL"));
  orcam[1]->refresh();
  // The quote year shared by the quote forms is theirs: this form builds
  // no quote code with it and leaves it as it is.
  legendas();
  preenchetransportadoras();
  mostracliente();
  common::shared().etapa = 1;
}

void orcamento::Form_Activate() { security::frameActivate(*this, gr); }

void orcamento::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

// Clears the combo first, so a second call would not double the entries. Rows with a null first
// column are skipped, and an error keeps the entries read so far.
void orcamento::preenchetransportadoras() {
  cb1->clear();
  try {
    db::RecordSet rs = common::bnc().query(QStringLiteral("SELECT * FROM TRANSPORTADOR"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      if (!rs[0].isNull()) cb1->addItem(rs[0].text() + QStringLiteral("-") + rs[1].text());
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48);
  }
}

// The header shows the current row of the client list (empty past its end).
void orcamento::mostracliente() {
  db::RecordSet& rs = orcam[0]->recordset();
  const bool linha = rs.count() > 0 && !rs.eof() && !rs.bof();
  // The client code is the first entry of kCabecalho, so t0_Change can run before the remaining
  // boxes are filled. For that reason it takes the code from the record set and uses no other
  // header box.
  for (const auto& c : kCabecalho) t[c.indice]->setText(linha ? rs[c.coluna].text() : QString());
}

// Runs when the grid's row changes and after each refresh of orcam[1]. Without a line the boxes
// are emptied, TOTAL included, and ops_MouseUp then refuses the approval because an empty total
// counts as zero.
void orcamento::mostralinha() {
  db::RecordSet& rs = orcam[1]->recordset();
  // The grid is asked first because the call also brings the record set to the selected row. With
  // no row selected, the record set's own position serves if it stands on a row.
  const bool linha = DataGrid1->moveToCurrentRow() || (rs.count() > 0 && !rs.eof() && !rs.bof());
  for (const auto& c : kLinha) t[c.indice]->setText(linha ? rs[c.coluna].text() : QString());
  TOTAL->setText(linha ? ui::DataGrid::formatted(rs["TOTAL GERAL"].variant(), kFormatoValor) : QString());
  desconto->setText(linha ? ui::DataGrid::formatted(rs["desconto"].variant(), kFormatoValor) : QString());
}

// The code is bound as a parameter, so quotes in it can't alter the statement. The refresh raises
// refreshed and so fills the line boxes; errors are left to the caller.
void orcamento::apontalinhas(const QString& codigo) {
  orcam[1]->setRecordSource(kColunasLinhas + QStringLiteral("[CODIGO DO CLIENTE] = ?"), {codigo});
  orcam[1]->refresh();
}

// Looks up the lines by column 0 of the client list, so that column has to remain the client code.
// An emptied box or a list without a current row leaves the grid's source as it is.
void orcamento::t0_Change() {
  if (t[0]->text().isEmpty()) return;
  db::RecordSet& rs = orcam[0]->recordset();
  if (rs.count() == 0 || rs.eof() || rs.bof()) return;
  try {
    apontalinhas(rs[0].text());
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48);
  }
}

// Saves the selected line under its id. Service, description, quantity and unit values come
// unchanged from the record; total, discount, terms and observations come from the boxes.
void orcamento::CommandXPFree2_Click() {
  if (!security::direitos().podegravar) return;
  // Moves the record set to the selected row before its fields are read; without a selected row
  // nothing is saved.
  if (!DataGrid1->moveToCurrentRow()) return;
  db::RecordSet& rs = orcam[1]->recordset();
  LinhaFixa l;
  l.id = rs["id"].toInt();
  l.servico = rs["SERVICO"].text();
  l.discriminacao = rs["DISCRIMINACAO"].text();
  l.valor2 = rs["VALOR 2"].variant();
  l.quantidade = rs["QUANTIDADE"].variant();
  l.subtotal1 = rs["subtotal1"].variant();
  // Turns Brazilian number text into a double: "R$ 1.234,50" becomes "1234,50", then "1234.50",
  // then 1234.5. The points must go before the comma is replaced, or the decimal point would be
  // removed as well. Empty or unreadable text gives a null value, not zero.
  const auto numero = [](const QString& texto) {
    QString s = texto;
    s.remove(QStringLiteral("R$")).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    return ok ? QVariant(v) : QVariant();
  };
  l.totalgeral = numero(TOTAL->text());
  l.desconto = numero(desconto->text());
  l.prazo = t[28]->text();
  l.validade = t[29]->text();
  l.condicoes = t[30]->text();
  l.observacoes = {t[25]->text(), t[27]->text(), t[26]->text()};
  // The line keeps its edits on screen.
  ui::resumeNext([&] { salvalinha(common::bnc3(), l); });
}

// Replaces the client list with the one client asked for, so the navigation buttons afterwards
// move within that result. The dialog offers the client in hand as its default answer, and an
// empty code changes nothing.
void orcamento::PESQUISAR_Click() {
  const QString resposta =
      ui::dialogs().inputBox(QStringLiteral("Digite o Número do Cliente"), common::shared().titulomsg, t[0]->text());
  const QString codigo = codigopesquisa(resposta);
  if (codigo.isEmpty()) return;
  try {
    orcam[0]->setRecordSource(QStringLiteral("SELECT * FROM [CLIENTES DE ORCAMENTO FX] WHERE [CODIGO DO CLIENTE] = ?"),
                              {codigo});
    orcam[0]->refresh();
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48);
    return;
  }
  // Comes before the count check, so a code that isn't found empties the header instead of leaving
  // the former client beside the message.
  mostracliente();
  if (orcam[0]->recordset().count() == 0) {
    common::exibemensagem(QStringLiteral("Cliente não esta nesta Lista!"), 48);
    return;
  }
  // Shared values are set before serv is shown, so they are in place by the time that form loads.
  common::shared().codigorelacionado = t[0]->text();
  common::shared().opcaoform = QStringLiteral("1");
  security::ponteiropadrao();
  ui::forms().show(QStringLiteral("serv"), ui::ShowMode::Free);
}

// Asks twice, and both dialogs have "No" as the default button, so pressing Enter by reflex
// deletes nothing.
void orcamento::BotaoExcluir_Click() {
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não esta Autorizado a Excluir"), 48);
    return;
  }
  const int estilo = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
  if (ui::dialogs().msgBox(QStringLiteral("Registro Será Excluído! "), estilo, common::shared().titulomsg) != ui::vbYes) return;
  if (ui::dialogs().msgBox(QStringLiteral("Confirme?"), estilo, common::shared().titulomsg) != ui::vbYes) return;
  db::RecordSet& rs = orcam[0]->recordset();
  if (rs.count() == 0 || rs.eof() || rs.bof()) return;
  // Copied before the refresh, which changes the rows that rs refers to.
  const QString codigo = rs[0].text();
  try {
    // The event is written first: if that throws, the client is not deleted.
    security::gravaevento(security::usuario().usuariologado, QStringLiteral("Excluiu : ") + codigo + QStringLiteral(", "),
                          legenda(), QStringLiteral("false"));
    excluiclientefixo(common::bnc1(), codigo);
    orcam[0]->refresh();
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48);
  }
  // Outside the try, so the header is redrawn from the list after a failure too.
  mostracliente();
}

// Removes an equipment code from the staged quotes, then recalculates. If the removal fails the
// method ends there, so recalcula doesn't run on quotes that were not changed.
void orcamento::excluitipo_Click() {
  // Removing a type rewrites every client's staged quote.
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não esta Autorizado a Excluir"), 48);
    return;
  }
  const QString tipo =
      ui::dialogs().inputBox(QStringLiteral("Entre o Código dos equipamentos a Remover dos orçamentos!!"),
                             common::shared().titulomsg);
  if (tipo.isEmpty()) return;
  try {
    removetipo(common::bnc3(), tipo);
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48);
    return;
  }
  recalcula();
  // The removal and recalculation changed the stored rows behind both data controls, so they are
  // read again before the header is drawn.
  ui::resumeNext([&] {
    orcam[0]->refresh();
    orcam[1]->refresh();
  });
  mostracliente();
  common::exibemensagem(QStringLiteral("Pronto Excluidos e Recalculado...!"), 48);
}

// Shared by the boxes of t: Esc closes the form and Enter moves on like Tab. KeyAscii is passed by
// reference, and zero keeps the key from reaching the box.
void orcamento::t_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    closeForm();
  } else if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    common::enviatecla(ui::vbKeyTab, true);
  }
}

// Offers defaults on entry: the current month in t[8] if empty, "03" in March, and today's date in
// t[23] unless it already holds a readable one, so a date typed earlier stays.
void orcamento::t_GotFocus(int Index) {
  QLineEdit* e = t[Index];
  if (Index == 8 && e->text().isEmpty()) e->setText(ui::clock().today().toString(QStringLiteral("MM")));
  if (Index == 23 && !common::readDayMonthYear(e->text()))
    e->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  // Comes after the defaults so that the selection covers the text just filled in, and typing
  // replaces it.
  ui::selectOnFocus(e, ui::FocusSelection::UpToMaxLength);
}

// Checks the month and the year box on leaving. A valid month is written back in the form
// mesvalido returns; an invalid one is cleared and the focus goes back, where t_GotFocus offers
// the current month.
void orcamento::t_LostFocus(int Index) {
  if (Index == 8) {
    const std::optional<QString> mes = mesvalido(t[8]->text());
    if (mes) {
      t[8]->setText(*mes);
    } else {
      common::exibemensagem(QStringLiteral("Mês Inválido"), 48);
      t[8]->clear();
      if (t[8]->isEnabled()) t[8]->setFocus();
    }
  } else if (Index == 21) {
    bool numero = false;
    const int ano = t[21]->text().trimmed().toInt(&numero);
    // Compares two-digit years: 2031 % 100 is 31, so "31" brings the message in 2031. Text that
    // isn't a number is passed over.
    if (numero && ano == ui::clock().today().year() % 100)
      common::exibemensagem(QStringLiteral("Este campo Não pode ser o ano atual:"), 48);
  }
}

// Either criterion leads to the month box, and entering it fills an empty one with the current
// month. A disabled box is left alone.
void orcamento::op1_Click(int) {
  if (t[8]->isEnabled()) t[8]->setFocus();
}

}  // namespace sales

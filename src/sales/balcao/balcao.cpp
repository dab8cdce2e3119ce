/*
 * Builds the counter-sale form and runs its loading, activation and smaller commands. The
 * constructor creates the menu, boxes, grids and floating panels and then wires them to handlers;
 * Form_Load afterwards supplies the grids, the cash box list and the service captions, and starts
 * the timer. On activation a shared sale number goes through t_LostFocus as if it had been typed
 * into t(0). Sale lines reach DBGrid1 through dados0, whose query mostralinhas points at one sale.
 * Controls in arrays are known by the index given in the constructor, and the handlers depend on
 * those numbers.
 */
#include "sales/balcao/balcao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/text_width.h"
#include "registers/form_menus.h"
#include "sales/counter_sale_record.h"
#include "security/form_frame.h"

namespace sales {

// Creates the controls first and connects their handlers near the end, so the texts and states set
// while building do not run handlers whose controls do not exist yet.
balcao::balcao() : ui::FormBase(QStringLiteral("balcao")) {
  setWindowTitle(QStringLiteral("Escolha"));
  resize(1100, 670);
  dados0 = new db::DataControl(this);
  dados4 = new db::DataControl(this);
  // The two grids read through different connections, the sale's lines through BNC and the units
  // for exchange through BNC4. Their queries are set in Form_Load.
  dados0->setConnectionKey(common::chave::BNC);
  dados4->setConnectionKey(common::chave::BNC4);

  auto* barra = new QMenuBar(this);
  QMenu* opc = barra->addMenu(QStringLiteral("&Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  salv = registers::itemmenu(opc, "salv", "Salvar", QKeySequence(Qt::Key_F2));
  novo = registers::itemmenu(opc, "novo", "&Novo", QKeySequence(Qt::Key_F3));
  ip = registers::itemmenu(opc, "ip", "Im&primir", QKeySequence(Qt::CTRL | Qt::Key_P));
  consult = registers::itemmenu(opc, "consult", "Consultar Pedido", QKeySequence(Qt::Key_F9));
  opc->addSeparator();
  pf = registers::itemmenu(opc, "pf", "Pedido Frente", QKeySequence(Qt::Key_F6));
  pv = registers::itemmenu(opc, "pv", "Pedido Verso", QKeySequence(Qt::Key_F7));
  ficha = registers::itemmenu(opc, "ficha", "Ficha de &Débito", QKeySequence(Qt::Key_F8));
  ma = registers::itemmenu(opc, "ma", "Condições");
  fisc = registers::itemmenu(opc, "fisc", "&Cupom Fiscal");
  relatgeral = registers::itemmenu(opc, "relatgeral", "Relatório &Geral ");
  Movidia = registers::itemmenu(opc, "Movidia", "Movimento do Dia");
  opc->addSeparator();
  sa = registers::itemmenu(opc, "sa", "Fechar", QKeySequence(Qt::Key_F12));
  security::frameHelpMenu(*this, barra);

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  // Counts the captions as they are made. Label1 indexes therefore follow the order of the poe
  // calls, and a call put in between shifts the index of each later caption.
  int legenda = 0;
  // A caption over its box, at (linha, coluna) of the frame's grid.
  const auto poe = [&](QGridLayout* g, int linha, int coluna, const char* texto, QWidget* caixa, int largura = 1) {
    QLabel* l = b.add(Label1, legenda++, caixa->parentWidget());
    l->setText(QString::fromUtf8(texto));
    // A caption and its box take two grid rows, which is why the calls below step through rows 0,
    // 2 and 4.
    g->addWidget(l, linha, coluna, 1, largura);
    g->addWidget(caixa, linha + 1, coluna, 1, largura);
  };
  const auto texto = [&](QWidget* pai, int i, int limite) {
    QLineEdit* e = b.add(t, i, pai);
    // A limit of 0 leaves the default length of the box. The limit is set before the width is
    // fitted, because the fitting gets nothing but the box to work from.
    if (limite > 0) e->setMaxLength(limite);
    ui::fitBoxToLength(*e);
    return e;
  };
  const auto valor = [&](QWidget* pai, int i) {
    ui::MaskedEdit* m = b.add(M, i, pai);
    m->setAlignment(Qt::AlignRight);
    return m;
  };

  // The client header, in its tab order (the client code first).
  GroupXPFree3 = b.add<QGroupBox>(QStringLiteral("GroupXPFree3"), gr);
  auto* g3 = new QGridLayout(GroupXPFree3);
  g3->setVerticalSpacing(1);
  poe(g3, 0, 0, "Código", texto(GroupXPFree3, 0, 5));
  // The sale number is locked against typing until a click on a caption enables it in
  // Label1_Click.
  t[0]->setEnabled(false);
  poe(g3, 0, 1, "Cod Cliente", texto(GroupXPFree3, 12, 5));
  // The name spans columns 2 to 4, so the address starts at column 5. A changed span has to move
  // the boxes after it.
  poe(g3, 0, 2, "Nome", texto(GroupXPFree3, 1, 34), 3);
  poe(g3, 0, 5, "Endereço", texto(GroupXPFree3, 2, 60), 4);
  poe(g3, 2, 0, "DDD", texto(GroupXPFree3, 3, 6));
  poe(g3, 2, 1, "Telefone", texto(GroupXPFree3, 4, 10));  // nine typed, ten with its mask
  poe(g3, 2, 2, "Bairro", texto(GroupXPFree3, 5, 20), 2);
  poe(g3, 2, 4, "Cidade", texto(GroupXPFree3, 6, 20), 2);
  poe(g3, 2, 6, "UF", texto(GroupXPFree3, 7, 2));
  poe(g3, 2, 7, "Placa do Veículo", texto(GroupXPFree3, 8, 8));
  poe(g3, 2, 8, "CPF", texto(GroupXPFree3, 9, 18));
  poe(g3, 4, 0, "C.Custo", texto(GroupXPFree3, 25, 18));
  t[25]->setEnabled(false);
  poe(g3, 4, 1, "CEP", texto(GroupXPFree3, 10, 9));
  poe(g3, 4, 2, "Data", texto(GroupXPFree3, 11, 10));
  poe(g3, 4, 3, "Recarregar Em", texto(GroupXPFree3, 23, 10));
  poe(g3, 4, 4, "Obs", texto(GroupXPFree3, 14, 250), 5);

  // The item row over the grid of the sale's lines.
  GroupXPFree2 = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"), gr);
  auto* g2 = new QGridLayout(GroupXPFree2);
  g2->setVerticalSpacing(1);
  // Unlike texto, this does not fit the width to the length; the grid columns decide how wide the
  // item boxes are.
  const auto item = [&](int i, int limite) {
    QLineEdit* e = b.add(t1, i, GroupXPFree2);
    if (limite > 0) e->setMaxLength(limite);
    return e;
  };
  poe(g2, 0, 0, "Código", item(0, 6));
  poe(g2, 0, 1, "Discriminaçao", item(2, 250), 3);
  // No length is given here, since the quantity takes its limits from its database column at the
  // end of the constructor.
  poe(g2, 0, 4, "Quant", item(1, 0));
  poe(g2, 0, 5, "Unitário", valor(GroupXPFree2, 0));
  poe(g2, 0, 6, "Desc %", valor(GroupXPFree2, 2));
  // Seal and lot stand in the item row but belong to the array t, so their events arrive in the t
  // handlers and not in those of t1.
  poe(g2, 0, 7, "Selo", texto(GroupXPFree2, 13, 80));
  poe(g2, 0, 8, "Lote", texto(GroupXPFree2, 24, 8));
  poe(g2, 0, 9, "Sub Total", valor(GroupXPFree2, 1));
  valor(GroupXPFree2, 7)->hide();  // the cost of the work marked, for the pricing routine
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"), GroupXPFree2);
  DBGrid1->setMinimumHeight(150);
  // The grid spans the ten columns, 0 to 9, of the boxes above it.
  g2->addWidget(DBGrid1, 2, 0, 1, 10);
  // Spare width goes to the description, the one column with a stretch.
  g2->setColumnStretch(1, 3);

  // The tabs: units for exchange, and the conditions with the commands.
  SSTab1 = b.add<QTabWidget>(QStringLiteral("SSTab1"), gr);
  GroupXPFree5 = b.add<QGroupBox>(QStringLiteral("GroupXPFree5"), SSTab1);
  auto* g5 = new QGridLayout(GroupXPFree5);
  g5->setVerticalSpacing(1);
  poe(g5, 0, 0, "Ordem nº", texto(GroupXPFree5, 34, 12));
  // The only box of the array C made here has index 3, so its handlers receive 3 and not 0. It is
  // editable, so text outside its list can be typed.
  QComboBox* servico = b.add(C, 3, GroupXPFree5);
  servico->setEditable(true);
  poe(g5, 0, 1, "Serviço", servico, 2);
  poe(g5, 0, 3, "Nº Série", texto(GroupXPFree5, 29, 25));
  poe(g5, 0, 4, "Ult Teste", texto(GroupXPFree5, 37, 7));
  poe(g5, 0, 5, "Capac.", texto(GroupXPFree5, 32, 10));
  poe(g5, 0, 6, "M/A Fabric", texto(GroupXPFree5, 38, 7));
  poe(g5, 0, 7, "Press Trab", texto(GroupXPFree5, 35, 15));
  poe(g5, 0, 8, "Fabricante", texto(GroupXPFree5, 30, 15));
  poe(g5, 0, 9, "Tipo", texto(GroupXPFree5, 33, 15));
  poe(g5, 0, 10, "Unid.", texto(GroupXPFree5, 31, 3));
  // Capacity, type and unit are shown but cannot be typed into.
  for (int i : {32, 33, 31}) t[i]->setEnabled(false);
  DBGrid2 = b.add<ui::DataGrid>(QStringLiteral("DBGrid2"), GroupXPFree5);
  g5->addWidget(DBGrid2, 2, 0, 1, 11);
  // Added first, this page has index 0 and the conditions page index 1. Form_Activate and
  // SSTab1_Click rely on that order.
  SSTab1->addTab(GroupXPFree5, QStringLiteral("Lançar Troca"));

  auto* condicoes = b.add<QWidget>(QStringLiteral("Frame3D1(0)"), SSTab1);
  auto* lc = new QHBoxLayout(condicoes);
  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"), condicoes);
  auto* g1 = new QGridLayout(GroupXPFree1);
  g1->setVerticalSpacing(1);
  b.add(op1, 0, GroupXPFree1)->setText(QStringLiteral("Dinheiro"));
  b.add(op1, 1, GroupXPFree1)->setText(QStringLiteral("Cheque"));
  g1->addWidget(op1[0], 0, 0);
  g1->addWidget(op1[1], 0, 1);
  poe(g1, 1, 0, "Condições", texto(GroupXPFree1, 15, 2));
  // A plain label outside the array Label1: it does not shift the caption indexes and has no click
  // handler.
  g1->addWidget(new QLabel(QStringLiteral("Em Dias"), GroupXPFree1), 2, 1);
  poe(g1, 1, 2, "Vencimento", texto(GroupXPFree1, 16, 10));
  poe(g1, 3, 0, "Em Dinheiro", valor(GroupXPFree1, 3));
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), GroupXPFree1);
  Combo1->setMinimumWidth(150);
  poe(g1, 3, 1, "Caixa:", Combo1, 2);
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), GroupXPFree1);
  Check1->setText(QStringLiteral("Saldo da Empresa"));
  Check2 = b.add<QCheckBox>(QStringLiteral("Check2"), GroupXPFree1);
  Check2->setText(QStringLiteral("Saldo do Banco"));
  g1->addWidget(Check1, 5, 0, 1, 2);
  g1->addWidget(Check2, 5, 2);
  lc->addWidget(GroupXPFree1);

  GroupXPFree6 = b.add<QGroupBox>(QStringLiteral("GroupXPFree6"), condicoes);
  auto* g6 = new QGridLayout(GroupXPFree6);
  g6->setVerticalSpacing(1);
  poe(g6, 0, 0, "Em Cheque", valor(GroupXPFree6, 4));
  // Placed here because M(4) has only just been created. M(2) is left out, as it takes its limits
  // from its database column further down.
  ui::setNumberBoxes({M[0], M[1], M[3], M[4]}, ui::NumberBox::Amount);
  poe(g6, 0, 1, "Nº do CHK", texto(GroupXPFree6, 17, 10));
  poe(g6, 0, 2, "Banco", texto(GroupXPFree6, 18, 3));
  poe(g6, 2, 0, "Conta", texto(GroupXPFree6, 19, 15));
  poe(g6, 2, 1, "Bom Para", texto(GroupXPFree6, 21, 10));
  poe(g6, 4, 0, "Nome do Cheque", texto(GroupXPFree6, 20, 35), 2);
  poe(g6, 4, 2, "Cgc/Cpf", texto(GroupXPFree6, 22, 18));
  lc->addWidget(GroupXPFree6);

  GroupXPFree4 = b.add<QGroupBox>(QStringLiteral("GroupXPFree4"), condicoes);
  auto* g4 = new QGridLayout(GroupXPFree4);
  QLabel* rotulo = b.add(L3, 0, GroupXPFree4);
  rotulo->setText(QStringLiteral("Valor da Venda"));
  TOTAL = b.add<QLabel>(QStringLiteral("TOTAL"), GroupXPFree4);
  TOTAL->setText(QStringLiteral("R$ 0,00"));
  TOTAL->setMinimumWidth(140);
  // Starts from the label's own font, so the total grows with the general text size: 9 points
  // become 13.
  QFont grande = TOTAL->font();
  grande.setPointSize(grande.pointSize() + 4);
  grande.setBold(true);
  TOTAL->setFont(grande);
  g4->addWidget(rotulo, 0, 0, 1, 3);
  g4->addWidget(TOTAL, 1, 0, 1, 3);
  // The index given to a button is what cmd_Click receives: 2 prints, 5 goes to the next sale and
  // 6 to the previous one.
  const auto botao = [&](int i, const char* legenda_, const char* dica) {
    QPushButton* p = b.add(cmd, i, GroupXPFree4);
    p->setText(QString::fromUtf8(legenda_));
    if (dica) p->setToolTip(QString::fromUtf8(dica));
    return p;
  };
  g4->addWidget(botao(2, "Imprimir", nullptr), 2, 0);
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), GroupXPFree4);
  Command1->setText(QStringLiteral("Gerar OS"));
  g4->addWidget(Command1, 2, 1, 1, 2);
  g4->addWidget(botao(6, "<=", "Pedido anterior"), 3, 0);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), GroupXPFree4);
  CommandXPFree1->setText(QStringLiteral("Consultar"));
  g4->addWidget(CommandXPFree1, 3, 1);
  g4->addWidget(botao(5, "=>", "Proximo pedido"), 3, 2);
  lc->addWidget(GroupXPFree4);
  SSTab1->addTab(condicoes, QStringLiteral("Condições"));

  auto* lg = new QVBoxLayout(gr);
  lg->addWidget(GroupXPFree3);
  // Only the item group has a stretch factor, so extra window height goes to the grid of lines
  // while the header and the tabs keep theirs.
  lg->addWidget(GroupXPFree2, 1);
  lg->addWidget(SSTab1);
  auto* lf = new QVBoxLayout(this);
  // Setting the bar on the layout reserves its height, so the frame starts below it.
  lf->setMenuBar(barra);
  lf->addWidget(gr);

  // The floating panels, hidden until a handler shows one.
  Panserv = b.add<ui::FloatingPanel>(QStringLiteral("Panserv"), this);
  Panserv->setCaption(QStringLiteral("Escolha"));
  auto* lp = new QVBoxLayout(Panserv);
  // Holds the addresses of the seven members, so the loop can fill them by position. Form_Load
  // lists them in the same order when it writes the service names; the caption given here stands
  // until then.
  QCheckBox** caixas[] = {&Ch0, &Ch1, &Ch2, &Ch3, &Ch4, &Ch5, &Ch6};
  for (int i = 0; i < 7; ++i) {
    *caixas[i] = b.add<QCheckBox>(QStringLiteral("Ch%1").arg(i), Panserv);
    (*caixas[i])->setText(QStringLiteral("Check1"));
    lp->addWidget(*caixas[i]);
  }
  OK = b.add<QPushButton>(QStringLiteral("OK"), Panserv);
  OK->setText(QStringLiteral("OK"));
  lp->addWidget(OK);
  // The panel is a child of the form but not part of its layout, so it keeps this position and
  // lies over the other controls.
  Panserv->setGeometry(380, 250, 260, 280);
  Panserv->hide();

  Panserv1 = b.add<ui::FloatingPanel>(QStringLiteral("Panserv1"), this);
  Panserv1->setCaption(QStringLiteral("Escolha"));
  auto* lp1 = new QVBoxLayout(Panserv1);
  // Each pair joins a member's address to its object name, so one loop creates the box and stores
  // it in the right member.
  for (auto [caixa, nome] : {std::pair{&c1, "c1"}, {&c2, "c2"}, {&c3, "c3"}, {&Check3D1, "Check3D1"}}) {
    *caixa = b.add<QCheckBox>(QString::fromLatin1(nome), Panserv1);
    lp1->addWidget(*caixa);
  }
  Command3d1 = b.add<QPushButton>(QStringLiteral("Command3d1"), Panserv1);
  Command3d1->setText(QStringLiteral("OK"));
  lp1->addWidget(Command3d1);
  Panserv1->setGeometry(420, 250, 220, 200);
  Panserv1->hide();

  vbActiveContainer1 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer1"), this);
  vbActiveContainer1->setCaption(QStringLiteral("Consultar"));
  auto* lv = new QHBoxLayout(vbActiveContainer1);
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), vbActiveContainer1);
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), vbActiveContainer1);
  CommandXPFree2->setText(QStringLiteral("OK"));
  lv->addWidget(Text1);
  lv->addWidget(CommandXPFree2);
  vbActiveContainer1->setGeometry(700, 420, 240, 80);
  vbActiveContainer1->hide();

  // Handlers.
  b.onGotFocus(t, &balcao::t_GotFocus);
  // A handler connected to a whole array serves all its controls and receives the index of the one
  // concerned.
  b.onKeyDown(t, &balcao::t_KeyDown);
  b.onKeyPress(t, &balcao::t_KeyPress);
  b.onLostFocus(t, &balcao::t_LostFocus);
  b.onKeyPress(C, &balcao::C_KeyPress);
  b.onLostFocus(C, &balcao::C_LostFocus);
  b.onGotFocus(M, &balcao::M_GotFocus);
  b.onKeyDown(M, &balcao::M_KeyDown);
  b.onKeyPress(M, &balcao::M_KeyPress);
  b.onLostFocus(M, &balcao::M_LostFocus);
  b.onGotFocus(t1, &balcao::t1_GotFocus);
  b.onKeyPress(t1, &balcao::t1_KeyPress);
  b.onLostFocus(t1, &balcao::t1_LostFocus);
  b.onDblClick(DBGrid1, &balcao::DBGrid1_DblClick);
  // Connects all the captions at once, so a click on any of them unlocks the sale number.
  b.onClick(Label1, &balcao::Label1_Click);
  b.onClick(cmd, &balcao::cmd_Click);
  b.onKeyPress(cmd, &balcao::cmd_KeyPress);
  b.onClick(CommandXPFree1, &balcao::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &balcao::CommandXPFree2_Click);
  b.onKeyPress(Text1, &balcao::Text1_KeyPress);
  b.onClick(Command1, &balcao::Command1_Click);
  b.onChange(Combo1, &balcao::Combo1_Click);
  b.onKeyPress(Combo1, &balcao::Combo1_KeyPress);
  b.onChange(Check1, &balcao::Check1_Click);
  b.onChange(Check2, &balcao::Check2_Click);
  b.onChange(op1, &balcao::op1_Click);
  b.onChange(Ch0, &balcao::ch0_Click);
  b.onChange(Ch1, &balcao::ch1_Click);
  b.onChange(Ch2, &balcao::ch2_Click);
  b.onChange(Ch3, &balcao::CH3_Click);
  b.onChange(Ch4, &balcao::CH4_Click);
  b.onChange(Ch5, &balcao::ch5_Click);
  b.onChange(Ch6, &balcao::CH6_Click);
  b.onClick(OK, &balcao::OK_Click);
  b.onChange(c1, &balcao::c1_Click);
  b.onChange(c2, &balcao::C2_Click);
  b.onChange(c3, &balcao::c3_Click);
  b.onChange(Check3D1, &balcao::Check3D1_Click);
  b.onClick(Command3d1, &balcao::Command3D1_Click);
  b.onClick(salv, &balcao::salv_Click);
  b.onClick(novo, &balcao::Novo_Click);
  b.onClick(ip, &balcao::ip_Click);
  b.onClick(consult, &balcao::consult_Click);
  b.onClick(pf, &balcao::pf_Click);
  b.onClick(pv, &balcao::pv_Click);
  b.onClick(ficha, &balcao::ficha_Click);
  b.onClick(ma, &balcao::ma_Click);
  b.onClick(fisc, &balcao::fisc_Click);
  b.onClick(relatgeral, &balcao::relatgeral_Click);
  b.onClick(Movidia, &balcao::Movidia_Click);
  b.onClick(sa, &balcao::sa_Click);
  // Connected after the pages were added, because the first page added already makes the tab
  // control report a change, and SSTab1_Click would then move the focus during construction.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
  Timer1 = ui::clock().createTimer(this);
  // Ticks once a second, but it is started by Form_Load and not here, so no tick comes before the
  // form has been loaded.
  Timer1->setInterval(1000);
  connect(Timer1, &ui::ClockTimer::timeout, this, [this] { Timer1_Timer(); });
  // The line's quantity and discount, each taking what its column holds.
  ui::setNumberBox(*t1[1], QStringLiteral("mestre1"), QStringLiteral("BALCAO MOVIMENTOS"), QStringLiteral("Quantidade"));
  ui::setNumberBox(*M[2], QStringLiteral("mestre1"), QStringLiteral("BALCAO MOVIMENTOS"), QStringLiteral("Desconto"));
  setTabOrder(t[12], t[1]);
}

// Gives the controls built by the constructor their data, in separate guarded steps, so that a
// missing table costs one grid or list and not the whole form.
void balcao::Form_Load() {
  // Each step goes on when the one before failed.
  security::frameLoad(*this);
  const db::Connection& bnc = common::bnc();
  ui::resumeNext([&] {
    // Sale numbers in use are above zero, so asking for sale 0 gives the grid its columns without
    // lines; mostralinhas later puts a real number in.
    dados0->setRecordSource(QStringLiteral("SELECT * FROM [BALCAO MOVIMENTOS] WHERE [CODIGO DA VENDA] = 0"));
    dados0->refresh();
    DBGrid1->setDataSource(dados0);
    // Each entry names the database field and its heading, optionally followed by a width, a
    // number format and a function that turns the value into text. Descricao, for example, is
    // headed "Descrição" and is 260 wide.
    DBGrid1->setColumns({{QStringLiteral("CODIGO DA VENDA"), QStringLiteral("CODIGO DA VENDA")},
                         {QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("CODIGO DO CLIENTE")},
                         {QStringLiteral("SERVICO"), QStringLiteral("Código")},
                         {QStringLiteral("Descricao"), QStringLiteral("Descrição"), 260},
                         {QStringLiteral("Quantidade"), QStringLiteral("Quant")},
                         {QStringLiteral("Unitario"), QStringLiteral("Unit"), 0, QStringLiteral("###,##0.00")},
                         {QStringLiteral("Desconto"), QStringLiteral("Desc%")},
                         {QStringLiteral("NOVO"), QStringLiteral("NOVO")},
                         {QStringLiteral("Selo"), QStringLiteral("Selo")},
                         {QStringLiteral("LOTE"), QStringLiteral("LOTE")},
                         {QStringLiteral("BAIXADO"), QStringLiteral("BAIXADO"), 0, {}, ui::DataGrid::yesNo}});
  });
  // The client lookup reads one client at a time; the register is never
  // opened whole.
  try {
    // Adding the first entry makes it current and would run Combo1_Click while the list is still
    // being filled, so signals are held back until it is complete.
    Combo1->blockSignals(true);
    Combo1->clear();
    for (const CaixaAberto& c : caixasabertos(bnc)) Combo1->addItem(c.entrada());
    Combo1->blockSignals(false);
    if (Combo1->count() > 0) {
      Combo1->setCurrentIndex(0);
      // Called by hand because the first entry became current while signals were blocked;
      // selecting index 0 again is no change and reports nothing.
      Combo1_Click();
    }
  } catch (const std::exception&) {
    // Also released after a failure, as otherwise the list would never report a choice again.
    Combo1->blockSignals(false);
  }
  ui::resumeNext([&] {
    // The order number is bound as a parameter from t(34), so the grid shows the units of that one
    // order.
    dados4->setRecordSource(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ?"), {t[34]->text()});
    dados4->refresh();
    DBGrid2->setDataSource(dados4);
    DBGrid2->setColumns({{QStringLiteral("ORDEM RETIRADA"), QStringLiteral("O.S")},
                         {QStringLiteral("CODIGO EXTINTOR"), QStringLiteral("Serviço")},
                         {QStringLiteral("NUMERO NO CLIENTE"), QStringLiteral("N Fabric")},
                         {QStringLiteral("NUMERO FABRICANTE"), QStringLiteral("Patrimonio")},
                         {QStringLiteral("MES/ANO FABRICACAO"), QStringLiteral("M/A Fabric")},
                         {QStringLiteral("MES/ANO ULTIMO TESTE"), QStringLiteral("M/A Ult Teste")},
                         {QStringLiteral("MARCA/FABRICANTE"), QStringLiteral("Fabric")},
                         {QStringLiteral("Tipo"), QStringLiteral("Tipo")},
                         {QStringLiteral("CAPACIDADE NORMAL"), QStringLiteral("Cap")}});
  });
  common::limpatela(*this);
  Timer1->start();
  // These record sets are found by name and shared beyond this form. Each is therefore closed
  // before it is opened, as it may still be open from earlier use.
  db::RecordSet& rsbalcao = db::sharedRecordSet(QStringLiteral("rsbalcao"));
  db::RecordSet& rstiposervico = db::sharedRecordSet(QStringLiteral("rstiposervico"));
  ui::resumeNext([&] {
    rsbalcao.close();
    // Asks for number 0 to have the set open with its columns but without a sale in it.
    rsbalcao.open(bnc, QStringLiteral("SELECT * FROM BALCAO WHERE [CODIGO LANCAMENTO] = 0"));
  });
  ui::resumeNext([&] {
    rstiposervico.close();
    rstiposervico.open(bnc, QStringLiteral("SELECT * FROM [TIPOS DE SERVICOS] ORDER BY id"));
    // Leaves just this step, not Form_Load; with no row the boxes keep the captions from the
    // constructor.
    if (rstiposervico.count() == 0) return;
    rstiposervico.moveFirst();
    QCheckBox* caixas[] = {Ch0, Ch1, Ch2, Ch3, Ch4, Ch5, Ch6};
    for (int i = 0; i < 7; ++i) {
      // The names stand in every second column, so the fourth box (i = 3) reads column 6. The
      // query selects all columns, which ties this to their order in the table.
      const db::Value nome = rstiposervico[2 * i];
      // A null or empty name blanks the caption. "PINTURA" for the fourth box becomes
      // "&4-Pintura", where the ampersand makes 4 its shortcut key.
      caixas[i]->setText(nome.isNull() || nome.text().isEmpty()
                             ? QString()
                             : QStringLiteral("&%1-").arg(i + 1) + nome.text().left(1) + nome.text().mid(1).toLower());
    }
  });
}

// Runs on each activation, not just the first. The title set here replaces the one from the
// constructor.
void balcao::Form_Activate() {
  setWindowTitle(QStringLiteral("Pedidos de Balcão"));
  security::frameActivate(*this, gr);
  // Going to the conditions page can run SSTab1_Click, which puts the focus in t(15). The focus on
  // the client code therefore has to come last in this method.
  SSTab1->setCurrentIndex(1);
  const QString numero = common::shared().codigoselecionado;
  if (!numero.isEmpty() && numerovenda(numero) > 0) {
    t[0]->setText(numero);
    // Writing the text does not count as leaving the box, so the lookup is called directly.
    t_LostFocus(0);
  }
  t[12]->setFocus();
}

void balcao::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

// Clears the boxes and the state kept in tela_ together; with only the boxes cleared, a blank form
// would still carry data of the previous sale.
void balcao::Novo_Click() {
  common::limpatela(*this);
  tela_ = {};
  t[12]->setFocus();
}

// Puts the cursor in the first box to fill on the page: the conditions at index 1, otherwise the
// order number.
void balcao::SSTab1_Click() {
  if (SSTab1->currentIndex() == 1)
    t[15]->setFocus();
  else
    t[34]->setFocus();
}

// Opens the sale number for typing, whichever caption was clicked. The box is enabled before it
// gets the focus, because a disabled one would not take it.
void balcao::Label1_Click(int) {
  if (Panserv->isVisible()) Panserv->hide();
  t[0]->setEnabled(true);
  t[0]->setFocus();
}

// The menu entries go through the same handlers as the buttons, so a change to a command needs to
// be made in one place.
void balcao::ip_Click() { cmd_Click(2); }
// Index 4 has no button made by the constructor, so cmd_Click has to handle a number that arrives
// from the menu.
void balcao::sa_Click() { cmd_Click(4); }
void balcao::consult_Click() { CommandXPFree1_Click(); }

// Replaces the query of dados0, to which DBGrid1 is already bound, so the grid needs no new source
// or columns. A number without lines leaves the grid empty.
void balcao::mostralinhas(qint64 venda) {
  dados0->setRecordSource(QStringLiteral("SELECT * FROM [BALCAO MOVIMENTOS] WHERE [CODIGO DA VENDA] = ?"), {venda});
  dados0->refresh();
}

// Clears the form except for the texts of the given t boxes. An index must belong to an existing
// box, and one listed twice does no harm, since the same text is saved and put back twice.
void balcao::limpamantendo(std::initializer_list<int> caixas) {
  std::vector<std::pair<int, QString>> guardados;
  // The texts are copied before the clearing, as afterwards there would be nothing left to
  // restore.
  for (int i : caixas) guardados.emplace_back(i, t[i]->text());
  common::limpatela(*this);
  for (const auto& [i, texto] : guardados) t[i]->setText(texto);
}

// Sets the wait cursor on this form alone. Calls are not counted, so a single false ends the wait
// however many times true was passed before.
void balcao::ocupado(bool sim) {
  if (sim)
    setCursor(Qt::WaitCursor);
  else
    unsetCursor();
}

}  // namespace sales

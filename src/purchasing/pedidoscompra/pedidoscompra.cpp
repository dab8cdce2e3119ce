/*
 * Builds the purchase order window in code and answers its keys, its order numbering and the
 * removal of item rows. Boxes are reached by index through the control arrays t (plain text) and m
 * (masked values), so the constructor's numbers tie the layout to the handlers. The menu, the
 * buttons and the arrow keys of the order meet in cmd_Click and acao. dat feeds the items grid,
 * data1 the supplier search grid and data2 reads order heads. The constructor only builds and
 * connects; Form_Load then lists, clears and starts the timer. proposto_ carries the number
 * offered for a new order between the handlers.
 */
#include "purchasing/pedidoscompra/pedidoscompra.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/number_box.h"
#include "purchasing/purchase_order_record.h"
#include "registers/amount_boxes.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace purchasing {

// Creation comes first and wiring last: the loops over t and m near the end reach just the boxes
// already added, so a new box belongs above them or it gets no select-on-focus and no number
// rules. Nothing is read from the database here; that waits for Form_Load.
pedidoscompra::pedidoscompra() : ui::FormBase(QStringLiteral("pedidoscompra")) {
  dat = new db::DataControl(this);
  data1 = new db::DataControl(this);
  data2 = new db::DataControl(this);
  Timer1 = ui::clock().createTimer(this);
  // A tick comes every 100 ms, but only between the start in Form_Load and the stop in
  // Form_Unload.
  Timer1->setInterval(100);
  connect(Timer1, &ui::ClockTimer::timeout, this, &pedidoscompra::Timer1_Timer);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  // F2 runs the same path as the "O&K" button, and F12 below the same as "&Sair", so a change in
  // cmd_Click reaches both.
  salv = b.action(opcoes, QStringLiteral("salv"), QStringLiteral("&Salvar"), Qt::Key_F2, [this] { cmd_Click(0); });
  novopedi = b.action(opcoes, QStringLiteral("novopedi"), QStringLiteral("&Novo"), Qt::Key_F3, &pedidoscompra::novopedi_Click);
  // acao takes a code: 3 excludes, 2 prints and 33 prints the other format. direc_Click passes its
  // button index to the same method, so the codes 0, 1 and 2 are also the positions of "<=", "=>"
  // and "Impr." and can't be renumbered on one side alone.
  exl = b.action(opcoes, QStringLiteral("exl"), QStringLiteral("&Excluir"), Qt::Key_F4, [this] { acao(3); });
  imp = b.action(opcoes, QStringLiteral("imp"), QStringLiteral("&Imprimir"), Qt::Key_F6, [this] { acao(2); });
  outform = b.action(opcoes, QStringLiteral("outform"), QStringLiteral("Imprimir outro Formato"), QKeySequence(),
                     [this] { acao(33); });
  opcoes->addSeparator();
  sairam = b.action(opcoes, QStringLiteral("sairam"), QStringLiteral("&Sair"), Qt::Key_F12, [this] { cmd_Click(1); });
  security::frameHelpMenu(*this, barra);

  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* g = new QGridLayout(gr);
  // A caption above its box, in a grid of the given parent layout.
  auto caixa = [&](QWidget* pai, QGridLayout* l, int i, const char* legenda, int limite, int linha, int coluna,
                   int colunas = 1) {
    // The index i is the box's place in t, which the handlers test, and has nothing to do with its
    // place on the screen.
    QLineEdit* e = b.add(t, i, pai);
    // A limit of 0 means none is set; passing it on to setMaxLength would let no character in.
    if (limite) e->setMaxLength(limite);
    l->addWidget(new QLabel(QString::fromUtf8(legenda), pai), linha, coluna);
    // The label takes row linha and the box the row under it, so one line of boxes uses two grid
    // rows and callers step linha by 2.
    l->addWidget(e, linha + 1, coluna, 1, colunas);
    return e;
  };
  // Same placement as caixa for a masked box of m. What the box accepts is not decided here but in
  // the loop over m.indices() further down.
  auto valor = [&](QWidget* pai, QGridLayout* l, int i, const char* legenda, int linha, int coluna) {
    ui::MaskedEdit* e = b.add(m, i, pai);
    l->addWidget(new QLabel(QString::fromUtf8(legenda), pai), linha, coluna);
    l->addWidget(e, linha + 1, coluna);
    return e;
  };

  SSTab1 = b.add<QTabWidget>(QStringLiteral("SSTab1"), gr);
  g->addWidget(SSTab1, 0, 0);

  // Tab 0: the order, its supplier and its conditions.
  auto* aba0 = new QWidget;
  auto* g0 = new QGridLayout(aba0);
  caixa(aba0, g0, 0, "Pedido/Lote", 10, 0, 0);
  caixa(aba0, g0, 7, "Fornecedor", 5, 0, 1);
  Text2 = b.add<QLineEdit>(QStringLiteral("Text2"), aba0);
  Text2->setReadOnly(true);
  g0->addWidget(Text2, 1, 2, 1, 3);
  caixa(aba0, g0, 1, "Nota", 7, 2, 0);
  caixa(aba0, g0, 2, "Série", 5, 2, 1);
  // No limit: a loaded emission shows its time of day too.
  caixa(aba0, g0, 3, "Emissão", 0, 2, 2);
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), aba0);
  CommandXPFree2->setText(QStringLiteral("Novo pedido"));
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"), aba0);
  CommandXPFree3->setText(QStringLiteral("Ir p ultimo"));
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), aba0);
  CommandXPFree1->setText(QStringLiteral("Consultar Pedido"));
  g0->addWidget(CommandXPFree2, 3, 3);
  g0->addWidget(CommandXPFree3, 3, 4);
  g0->addWidget(CommandXPFree1, 1, 5);
  auto* condicoes = new QGroupBox(QStringLiteral("Condições"), aba0);
  auto* gc = new QGridLayout(condicoes);
  int coluna = 0;
  // The instalments' indices don't run in sequence: the fourth is t[27], the fifth t[26] and the
  // sixth t[15]. Code that walks the conditions must use this order, not a range.
  for (auto [i, legenda] : {std::pair{4, "1ª"}, {5, "2ª"}, {6, "3ª"}, {27, "4ª"}, {26, "5ª"}, {15, "6ª"}})
    caixa(condicoes, gc, i, legenda, 3, 0, coluna++);
  l1 = b.add<QComboBox>(QStringLiteral("l1"), condicoes);
  l1->addItems({QStringLiteral("DDL"), QStringLiteral("DDF"), QStringLiteral("DDP"), QStringLiteral("DDD")});
  // coluna has been raised once for each of the six terms, so it is 6 here and l1 lands just right
  // of the last one, on the row of the boxes.
  gc->addWidget(l1, 1, coluna);
  g0->addWidget(condicoes, 4, 0, 1, 6);
  SSTab1->addTab(aba0, QStringLiteral("Cadastro de Pedido"));

  // Tab 1: carrier, terms and references.
  auto* aba1 = new QWidget;
  auto* g1 = new QGridLayout(aba1);
  caixa(aba1, g1, 16, "Transportadora", 30, 0, 0, 2);
  valor(aba1, g1, 17, "Seguro", 0, 2);
  valor(aba1, g1, 16, "Frete", 0, 3);
  caixa(aba1, g1, 18, "Garantia", 15, 2, 0);
  caixa(aba1, g1, 19, "Pz Entrega", 15, 2, 1);
  caixa(aba1, g1, 17, "Validade", 15, 2, 2);
  auto* ref = new QGroupBox(QStringLiteral("Ref:"), aba1);
  auto* gref = new QVBoxLayout(ref);
  for (int i : {20, 23, 24, 25}) {
    QLineEdit* e = b.add(t, i, ref);
    e->setMaxLength(80);
    gref->addWidget(e);
  }
  g1->addWidget(ref, 4, 0, 1, 4);
  SSTab1->addTab(aba1, QStringLiteral("Referente."));

  // Tab 2: totals, instalments and the buttons.
  auto* aba2 = new QWidget;
  auto* g2 = new QGridLayout(aba2);
  caixa(aba2, g2, 8, "Emitido Por", 35, 0, 0, 2);
  caixa(aba2, g2, 21, "Recebido Por", 30, 0, 2, 2);
  caixa(aba2, g2, 22, "Data Recebimento", 10, 0, 4);
  coluna = 0;
  // Four boxes to a line, two grid rows each. "Valor Pedido" comes fifth, with coluna 4: its row
  // is 2 + 2 * (4 / 4) = 4 and its column 4 % 4 = 0. The eighth box ends on row 5, which is why
  // the instalments start on row 6.
  for (auto [i, legenda] : {std::pair{11, "Valor ISS"}, {12, "Valor Total P."}, {13, "Valor Total S."},
                            {14, "Valor Total IPI"}, {15, "Valor Pedido"}, {18, "Base C. ICMS"}, {9, "Valor ICMS"},
                            {10, " Icms Subst"}})
    valor(aba2, g2, i, legenda, 2 + 2 * (coluna / 4), coluna % 4), ++coluna;
  coluna = 0;
  // Each tuple gives the index in t of an instalment's date, then the index in m of its value. The
  // pairs are irregular: the fourth is t[29] with m[21], the fifth t[28] with m[20], the sixth
  // t[30] with m[19].
  for (auto [d, v, legenda, lv] : {std::tuple{9, 0, "1ª", "Valor 1ª"}, {10, 1, "2ª", "Valor 2ª"}, {11, 2, "3ª", "Valor 3ª"},
                                   {29, 21, "4ª", "Valor 4ª"}, {28, 20, "5ª", "Valor 5ª"}, {30, 19, "6ª", "Valor6ª"}}) {
    // Dates fill rows 6 and 7 and values rows 8 and 9, leaving row 10 for the buttons.
    caixa(aba2, g2, d, legenda, 10, 6, coluna);
    valor(aba2, g2, v, lv, 8, coluna);
    ++coluna;
  }
  auto* botoes = new QHBoxLayout;
  for (auto [i, legenda] : {std::pair{0, "O&K"}, {1, "&Sair"}}) {
    QPushButton* p = b.add(cmd, i, aba2);
    p->setText(QString::fromUtf8(legenda));
    botoes->addWidget(p);
  }
  for (auto [i, legenda] : {std::pair{0, "<="}, {1, "=>"}, {2, "Impr."}}) {
    QPushButton* p = b.add(direc, i, aba2);
    p->setText(QString::fromUtf8(legenda));
    botoes->addWidget(p);
  }
  g2->addLayout(botoes, 10, 0, 1, 6);
  SSTab1->addTab(aba2, QStringLiteral("Dados Finais"));

  // The item line and the order's items, outside the tabs.
  auto* linha = new QGroupBox(gr);
  auto* gl = new QGridLayout(linha);
  caixa(linha, gl, 12, "Produto", 5, 0, 0);
  // Text3 stands outside t, so the handlers attached to t below don't act on it.
  Text3 = b.add<QLineEdit>(QStringLiteral("Text3"), linha);
  gl->addWidget(new QLabel(QStringLiteral("Descrição"), linha), 0, 1);
  gl->addWidget(Text3, 1, 1, 1, 3);
  caixa(linha, gl, 13, "S.TR", 10, 0, 4);
  caixa(linha, gl, 14, "Un", 4, 0, 5);
  coluna = 0;
  for (auto [i, legenda] : {std::pair{3, "Quant."}, {4, "Valor"}, {5, "Total"}, {6, "Icms"}, {22, "IcmsSub"}, {7, "IPI"},
                            {8, "Valor IPI"}})
    valor(linha, gl, i, legenda, 2, coluna++);
  g->addWidget(linha, 1, 0);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), gr);
  DataGrid1->setDataSource(dat);
  // Every field of the items, the amounts as amounts are shown.
  DataGrid1->setColumns({{.field = QStringLiteral("VALOR UNITARIO"), .format = ui::DataGrid::Amount},
                         {.field = QStringLiteral("TOTAL"), .format = ui::DataGrid::Amount},
                         {.field = QStringLiteral("VALOR DO IPI"), .format = ui::DataGrid::Amount}},
                        ui::DataGrid::Fields::All);
  g->addWidget(DataGrid1, 2, 0);
  g->setRowStretch(2, 1);

  // The order number asked for.
  vbcx = b.add<ui::FloatingPanel>(QStringLiteral("vbcx"));
  vbcx->setCaption(QStringLiteral("Entre o Número"));
  auto* gv = new QHBoxLayout(vbcx);
  Text4 = b.add<QLineEdit>(QStringLiteral("Text4"), vbcx);
  // The same limit as t[0], so a number typed here is not cut when CommandXPFree6_Click copies it
  // over.
  Text4->setMaxLength(10);
  Text4->setMinimumWidth(110);
  CommandXPFree6 = b.add<QPushButton>(QStringLiteral("CommandXPFree6"), vbcx);
  CommandXPFree6->setText(QStringLiteral("Ok"));
  gv->addWidget(Text4);
  gv->addWidget(CommandXPFree6);
  vbcx->hide();

  // The supplier search panel.
  ui::FloatingPanel* painel = b.add(pan, 0, this);
  painel->setCaption(QStringLiteral("Selecione o Fornecedor"));
  auto* gp = new QGridLayout(painel);
  Option1 = b.add<QRadioButton>(QStringLiteral("Option1"), painel);
  Option1->setText(QStringLiteral("Nome"));
  Option2 = b.add<QRadioButton>(QStringLiteral("Option2"), painel);
  Option2->setText(QStringLiteral("Código"));
  // Matches the true that Form_Load gives selecionafornecedores and that a click on Option1 gives
  // Option_Click; the three must agree for the list to suit the button shown as marked.
  Option1->setChecked(true);
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), painel);
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"), painel);
  DBGrid1->setDataSource(data1);
  DBGrid1->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 60},
                       {QStringLiteral("FORNECEDOR"), QStringLiteral("Nome"), 220},
                       {QStringLiteral("NOME FANTASIA"), QStringLiteral("Fantasia"), 160}});
  gp->addWidget(Option1, 0, 0);
  gp->addWidget(Option2, 0, 1);
  gp->addWidget(Text1, 1, 0, 1, 2);
  gp->addWidget(DBGrid1, 2, 0, 1, 2);
  painel->resize(520, 320);
  painel->hide();

  b.onGotFocus(t, &pedidoscompra::t_GotFocus);
  for (QLineEdit* e : t) security::frameSelectOnFocus(b, e, ui::FocusSelection::WholeText);
  b.onGotFocus(m, &pedidoscompra::m_GotFocus);
  for (ui::MaskedEdit* e : m) security::frameSelectOnFocus(b, e, ui::FocusSelection::WholeText);
  b.onKeyPress(t, &pedidoscompra::t_KeyPress);
  b.onKeyDown(t, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onLostFocus(t, &pedidoscompra::t_LostFocus);
  b.onKeyPress(m, &pedidoscompra::m_KeyPress);
  b.onKeyDown(m, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onLostFocus(m, &pedidoscompra::m_LostFocus);
  // The item's quantity and its ICMS and IPI rates are numbers their
  // columns hold, the other masked boxes amounts.
  for (int i : m.indices()) {
    // The choice goes by index: m[3] takes its rules from QUANTIDADE, while m[22] and m[8], though
    // on the same item line, match none of the three and become amounts. This coluna hides the
    // layout counter of the same name.
    const char* coluna = i == 3 ? "QUANTIDADE" : i == 6 ? "ICMS" : i == 7 ? "IPI" : nullptr;
    if (coluna)
      ui::setNumberBox(*m[i], QStringLiteral("mestre"), QStringLiteral("COMPRAS MATERIAIS ITENS"), QString::fromLatin1(coluna));
    else
      ui::setNumberBox(*m[i], ui::NumberBox::Amount);
  }
  b.onClick(cmd, &pedidoscompra::cmd_Click);
  b.onClick(direc, &pedidoscompra::direc_Click);
  b.onKeyPress(cmd, [this](int, int& KeyAscii) { botao_KeyPress(KeyAscii); });
  b.onKeyPress(direc, [this](int, int& KeyAscii) { botao_KeyPress(KeyAscii); });
  b.onClick(CommandXPFree2, &pedidoscompra::novopedi_Click);
  b.onClick(CommandXPFree3, &pedidoscompra::CommandXPFree3_Click);
  b.onClick(CommandXPFree1, &pedidoscompra::CommandXPFree1_Click);
  b.onClick(CommandXPFree6, &pedidoscompra::CommandXPFree6_Click);
  b.onKeyPress(Text4, [this](int& KeyAscii) {
    if (KeyAscii == 13) CommandXPFree6_Click();
  });
  b.onKeyPress(l1, [this](int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
  // Leaving l1 opens tab 1, and the currentChanged handler below then moves the focus to t[20], so
  // the keyboard goes from the conditions straight to the references. If tab 1 is already current,
  // Qt sends no signal and the focus is left alone.
  b.onLostFocus(l1, [this] { SSTab1->setCurrentIndex(1); });
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int aba) {
    if (aba == 1) t[20]->setFocus();
  });
  b.onDblClick(DataGrid1, &pedidoscompra::DataGrid1_DblClick);
  b.onClick(Option1, [this] { Option_Click(true); });
  b.onClick(Option2, [this] { Option_Click(false); });
  b.onChange(Text1, &pedidoscompra::Text1_Change);
  b.onKeyPress(Text1, &pedidoscompra::Text1_KeyPress);
  b.onDblClick(DBGrid1, &pedidoscompra::DBGrid1_DblClick);
  b.onKeyPress(DBGrid1, [this](int& KeyAscii) {
    if (KeyAscii == 13) DBGrid1_DblClick();
  });
  // However the search was ended, the panel's closed signal brings the user back to the supplier
  // code, where the search belongs.
  connect(painel, &ui::FloatingPanel::closed, this, [this] { t[7]->setFocus(); });

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  resize(980, 700);
}

void pedidoscompra::Form_Load() {
  security::frameLoad(*this);
  listaitens(*dat, QStringLiteral("0"));
  selecionafornecedores(true);
  // The connection key and the record source are both set before the refresh that uses them. The
  // refresh is guarded, so a failed read doesn't keep the form from being cleared and opened.
  data2->setConnectionKey(common::chave::BNC1);
  data2->setRecordSource(QStringLiteral("SELECT * FROM [COMPRAS DE MATERIAIS PEDIDO] WHERE [CODIGO DO PEDIDO] = '' "
                                        "ORDER BY [CODIGO DO PEDIDO]"));
  ui::resumeNext([&] { data2->refresh(); });
  limpa();
  // t[0] lies on tab 0, so that tab is brought forward before the box is given the focus.
  SSTab1->setCurrentIndex(0);
  t[0]->setFocus();
  Timer1->start();
}

void pedidoscompra::Form_Activate() {
  setWindowTitle(QStringLiteral("Pedidos de Compra"));
  security::frameActivate(*this, gr);
}

void pedidoscompra::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void pedidoscompra::Form_Unload(int&) {
  // Stopped before the frame unloads, so no tick runs on a form being taken down.
  Timer1->stop();
  security::frameUnload(*this);
}

// The form cleared: every box, l1 on "DDL", nothing proposed.
void pedidoscompra::limpa() {
  // The general clearing goes first, and l1 is set after it so that it ends on its first entry.
  // Emptying proposto_ makes codigoproposto false until a new number is offered.
  common::limpatela(*this);
  l1->setCurrentIndex(0);
  proposto_.clear();
  tela_ = {};
}

// --- Numbering and moving between orders --------------------------------------------

bool pedidoscompra::codigoproposto() const { return !proposto_.isEmpty() && t[0]->text() == proposto_; }

// Clears first, then offers a number; the other way round limpa would wipe both the box and
// proposto_. The offer holds while t[0] still shows it: with "124" proposed, typing "125" makes
// codigoproposto false.
void pedidoscompra::novopedi_Click() {
  limpa();
  ui::resumeNext([&] {
    data2->setConnectionKey(common::chave::BNC1);
    data2->setRecordSource(QStringLiteral("SELECT [emissao], [CODIGO DO PEDIDO] FROM [COMPRAS DE MATERIAIS PEDIDO] "
                                          "ORDER BY id DESC LIMIT 1"));
    data2->refresh();
    t[0]->setText(codigonovo(ultimopedido(common::bnc1())));
    // Read back from the box, not from codigonovo: QLineEdit cuts text to its limit of 10, and
    // codigoproposto compares against what the box really holds.
    proposto_ = t[0]->text();
  });
}

void pedidoscompra::CommandXPFree3_Click() {
  ui::resumeNext([&] {
    const UltimoPedido u = ultimopedido(common::bnc1());
    // With no order stored there is nothing to load, so the box gets 1 and the return leaves just
    // the lambda.
    if (!u.existe) {
      t[0]->setText(QStringLiteral("1"));
      return;
    }
    // A last head without a code has no order to show.
    t[0]->setText(u.codigo.value_or(QString()));
    // Cleared before loading, so the number of an existing order is not taken for one offered to a
    // new order.
    proposto_.clear();
    carregapedido();
  });
}

void pedidoscompra::CommandXPFree1_Click() {
  vbcx->show();
  vbcx->raise();
  Text4->clear();
  Text4->setFocus();
}

void pedidoscompra::CommandXPFree6_Click() {
  // Hidden before the test, so Ok on an empty box simply closes the panel and leaves the order on
  // screen as it was.
  vbcx->hide();
  if (Text4->text().isEmpty()) return;
  t[0]->setText(Text4->text());
  proposto_.clear();
  carregapedido();
}

void pedidoscompra::direc_Click(int Index) { acao(Index); }

// --- Keys -----------------------------------------------------------------------------

void pedidoscompra::t_GotFocus(int Index) {
  // The logged user's name replaces whatever t[8] holds each time the box gets the focus, whereas
  // the date in t[3] is filled in only when empty, so a loaded emission stays.
  if (Index == 8) t[8]->setText(security::usuario().usuariologado);
  if (Index == 3 && t[3]->text().isEmpty()) t[3]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
}

void pedidoscompra::t_KeyPress(int Index, int& KeyAscii) {
  // Esc in an empty product box ends the item entry and asks m[18] for the focus. With text in the
  // box, Esc goes on to frameKeyPress like other keys. Zeroing KeyAscii marks the key as used.
  if (KeyAscii == 27 && Index == 12 && t[12]->text().isEmpty()) {
    KeyAscii = 0;
    m[18]->setFocus();
    return;
  }
  // Enter on the supplier code goes to conferefornecedor and returns, so frameKeyPress doesn't
  // handle the same key as well.
  if (KeyAscii == 13 && Index == 7) {
    KeyAscii = 0;
    conferefornecedor();
    return;
  }
  security::frameKeyPress(*this, KeyAscii);
}

void pedidoscompra::m_GotFocus(int Index) {
  // Empty, unreadable and zero all count as 0 here and become 18, while a 12 stays. m[7] differs:
  // it is filled only when empty, so a 0 typed there stands.
  if (Index == 6 && registers::numerocaixa(m[6]->text()).value_or(0) == 0) m[6]->setText(QStringLiteral("18"));
  if (Index == 7 && m[7]->text().isEmpty()) m[7]->setText(QStringLiteral("0"));
}

void pedidoscompra::m_KeyPress(int Index, int& KeyAscii) { registers::teclavalor(*this, *m[Index], KeyAscii); }

void pedidoscompra::botao_KeyPress(int& KeyAscii) {
  // Only Esc is taken; other keys pass untouched, so Enter and Space still work on the buttons.
  if (KeyAscii != 27) return;
  KeyAscii = 0;
  common::shared().resposta = qint16(
      ui::dialogs().msgBox(QStringLiteral("Deseja Realmente Abandonar Este Pedido?"), ui::vbYesNo | ui::vbQuestion,
                           common::shared().titulomsg));
  if (common::shared().resposta == ui::vbYes) closeForm();
}

// --- Removing an item row ---------------------------------------------------------------

void pedidoscompra::DataGrid1_DblClick() {
  db::RecordSet& rs = dat->recordset();
  // The tests run left to right, so the grid is moved only when the user may exclude and rows
  // exist. moveToCurrentRow has to succeed before rs[0] and rs[1] are read below, since they come
  // from the record it places.
  if (!security::direitos().podeexcluir || rs.count() == 0 || !DataGrid1->moveToCurrentRow()) return;
  // "No" is the default button in both questions, so a stray Enter removes nothing.
  const int estilo = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
  const QString& titulo = common::shared().titulomsg;
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Excluir?"), estilo, titulo) != ui::vbYes) return;
  if (ui::dialogs().msgBox(QStringLiteral("Confirme?"), estilo, titulo) != ui::vbYes) return;
  ui::resumeNext([&] {
    // The item is identified by the first two fields of the recordset, by position, so the field
    // order of the query behind dat matters. The grid is read again only if the removal didn't
    // fail.
    excluiitem(common::bnc1(), rs[0].text(), rs[1].text());
    dat->refresh();
  });
}

}  // namespace purchasing

/*
 * Builds the window of the topic quote editor. monta() calls one method per block, and these
 * create the controls, keep them in members and mostly return the block for monta() to place in
 * the grid of GR. The data controls are bound once the grids exist, and monta() connects its
 * focus, key and double-click handlers last, because these steps use controls the blocks have
 * made. The floating panels belong to GR too but stay outside its layout and start hidden.
 */
#include "sales/avulsos2/avulsos2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/db/data_control.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/number_box.h"
#include "sales/avulsos2/avulsos2_mouse.h"
#include "security/form_frame.h"

namespace sales {

namespace {

// The parent given here owns the label, so callers may drop the pointer. fromUtf8 keeps the
// accents of the captions.
QLabel* rotulo(const char* texto, QWidget* pai) { return new QLabel(QString::fromUtf8(texto), pai); }

}  // namespace

// monta() has to run first: the number boxes set up after it are null until their blocks are
// built.
avulsos2::avulsos2() : ui::FormBase(QStringLiteral("avulsos2")) {
  setWindowTitle(QStringLiteral("Orçamentos Com Tópicos/Analítico"));
  monta();
  // The quantities and the discount, saved to the topics' lines and the
  // quote, each a double.
  for (QLineEdit* e : {m[5], m[7], mm[1], desconto}) ui::setNumberBox(*e, db::ColumnType::Double);
  resize(1300, 690);
}

// The order of the calls matters, since later blocks use members filled by earlier ones. Move a
// call only after checking which controls it touches.
void avulsos2::monta() {
  ui::FormBuilder b(*this);
  QMenu* opc = nullptr;
  // opc comes back through the reference and is handed on to montaimpressao and montafinalizacao
  // further down.
  QMenuBar* barra = montamenus(b, opc);
  GR = b.add<QWidget>(QStringLiteral("GR"));
  auto* principal = new QGridLayout(GR);
  principal->setContentsMargins(4, 4, 4, 4);
  principal->setVerticalSpacing(3);
  // The grid has three columns. The header fills row 0, topics take columns 0 and 1 of row 1,
  // items and summary share row 2, the closing panels take row 3 and the approval figures row 4.
  // The totals stand in column 2 beside rows 1 to 3.
  principal->addLayout(montacabecalho(b), 0, 0, 1, 3);
  principal->addWidget(montatopicos(b), 1, 0, 1, 2);
  principal->addWidget(montaitens(b), 2, 0);
  principal->addWidget(montaresumo(b), 2, 1);

  // Conditions, observations and the closing panel, under their row of buttons.
  montapaineisfinais(b);
  auto* paineis = new QVBoxLayout;
  paineis->setSpacing(2);
  // montapaineisfinais returns nothing; it leaves its two parts in Panel3D2 and pansda, so it must
  // have run before they are placed here.
  paineis->addWidget(Panel3D2);
  paineis->addWidget(pansda);
  principal->addLayout(paineis, 3, 0, 1, 2);

  // montatotais also turns boxes of other blocks into amount boxes: m(6) from montatopicos, m(0),
  // m(1), m(4) and m(9) from montaitens, and MaskEdBox1 from montaresumo. Calling it before those
  // three would hand it boxes that do not exist yet.
  principal->addWidget(montatotais(b), 1, 2, 3, 1);
  principal->addLayout(montarodape(b), 4, 0, 1, 3);
  // Spare height goes to the items and the summary in row 2. Spare width is shared by columns 0
  // and 1, so the totals column does not grow with the window.
  principal->setRowStretch(2, 1);
  principal->setColumnStretch(0, 1);
  principal->setColumnStretch(1, 1);
  // Besides the floating panels this makes t(7), t(21) and t(22), which the frameKeys loop below
  // needs.
  montatextos(b);
  // Follows every block that makes a grid, because it sets the data source and columns of all
  // five: table1, table2, DataGrid1, DBGrid2 and DBGrid3.
  montacontroles();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The menu bar is tied to the outer layout, which keeps it above GR and out of the inner grid.
  layout->setMenuBar(barra);
  layout->addWidget(GR);

  montapaineis(b);
  montaimpressao(b, opc);
  montaaprovacao(b);
  montadespesas(b);
  montafinalizacao(b, opc);

  // Handlers.
  for (int i : {0, 5, 18, 1, 11, 12, 13, 2, 3, 21, 22, 7}) security::frameKeys(b, *this, t[i]);
  // Handlers for t, t1 and m are given for the whole control array, once the blocks above have
  // filled it.
  b.onGotFocus(t, &avulsos2::t_GotFocus);
  b.onLostFocus(t, &avulsos2::t_LostFocus);
  b.onGotFocus(t1, &avulsos2::t1_GotFocus);
  b.onLostFocus(t1, &avulsos2::t1_LostFocus);
  b.onKeyPress(t1, &avulsos2::t1_KeyPress);
  // The number boxes: each selects its text on entry; Esc goes to the
  // discount, only number keys get through and Enter moves on.
  for (int i = 0; i < 10; ++i) security::frameSelectOnFocus(b, m[i], ui::FocusSelection::WholeText);
  for (QLineEdit* e : {desconto, MaskEdBox1}) security::frameSelectOnFocus(b, e, ui::FocusSelection::WholeText);
  // m is complete by now: 5 and 6 come from the topics, 0, 1, 2, 4, 7 and 9 from the item row, 3
  // and 8 from the totals. The loop above relies on that when it runs from 0 to 9.
  b.onLostFocus(m, &avulsos2::m_LostFocus);
  b.onKeyDown(m, &avulsos2::m_KeyDown);
  b.onKeyPress(m, &avulsos2::m_KeyPress);
  b.onKeyPress(MaskEdBox1, &avulsos2::MaskEdBox1_KeyPress);
  b.onKeyPress(desconto, &avulsos2::desconto_KeyPress);
  b.onLostFocus(desconto, &avulsos2::desconto_LostFocus);
  b.onClick(TopbuttonsXPFree1, &avulsos2::TopbuttonsXPFree1_Click);
  // The topic menu of a double-clicked topic.
  incl = new QMenu(this);
  incl->setObjectName(QStringLiteral("incl"));
  incnex = b.action(incl, "incnex", "Agregar Sub-itens Neste Itém", Qt::Key_F9, &avulsos2::incnex_Click);
  // The empty key leaves this deletion without a shortcut, unlike incnex with F9.
  exclite = b.action(incl, "exclite", "Exclui este e todos os Agregados", {}, &avulsos2::exclite_Click);
  // The lambdas drop the item or index the signal carries, so these handlers have to find the
  // chosen row from the form itself.
  connect(lis, &QListWidget::itemDoubleClicked, this, [this] { lis_DblClick(); });
  connect(List2, &QListWidget::itemDoubleClicked, this, [this] { List2_DblClick(); });
  connect(table2, &QAbstractItemView::doubleClicked, this, [this] { table2_DblClick(); });
  connect(table1, &QAbstractItemView::doubleClicked, this, [this] { table1_DblClick(); });
  connect(DataGrid1, &QAbstractItemView::doubleClicked, this, [this] { DataGrid1_DblClick(); });
}

// Makes the bar with its two menus and returns it unplaced. opc is an out parameter because
// further items are added to that menu after this method ends.
QMenuBar* avulsos2::montamenus(ui::FormBuilder& b, QMenu*& opc) {
  auto* barra = new QMenuBar(this);
  opc = barra->addMenu(QStringLiteral("&Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  salv = b.action(opc, "salv", "&Salvar", Qt::Key_F2, &avulsos2::salv_Click);
  Sa = b.action(opc, "Sa", "Sa&ir", Qt::Key_F12, &avulsos2::Sa_Click);
  QMenu* ajuda = barra->addMenu(QStringLiteral("&?"));
  ajuda->setObjectName(QStringLiteral("Ajuda"));
  conteudo = b.action(ajuda, "conteudo", "Conteúdo", Qt::Key_F1, &avulsos2::conteudo_Click);
  loca = b.action(ajuda, "loca", "&Localizar", Qt::CTRL | Qt::Key_L, &avulsos2::loca_Click);
  return barra;
}

// The header: client and salesman.
QHBoxLayout* avulsos2::montacabecalho(ui::FormBuilder& b) {
  auto* cabecalho = new QHBoxLayout;
  // largura is a limit in characters, passed to setMaxLength, not a width on screen: the name
  // takes up to 60 characters and the salesman 5.
  const struct {
    int indice, largura;
    const char* legenda;
  } caixas[] = {{0, 13, "Código"}, {5, 60, "Nome"}, {18, 5, "Vendedor"}};
  for (const auto& c : caixas) {
    cabecalho->addWidget(rotulo(c.legenda, GR));
    QLineEdit* e = b.add(t, c.indice, GR);
    e->setMaxLength(c.largura);
    // Width is shared by stretch: 3 for the name, 1 each for code and salesman, and 2 for l1
    // below.
    cabecalho->addWidget(e, c.indice == 5 ? 3 : 1);
  }
  l1 = b.add<QLabel>(QStringLiteral("l1"), GR);
  l1->setMinimumWidth(220);
  cabecalho->addWidget(l1, 2);
  return cabecalho;
}

// The topics.
QGroupBox* avulsos2::montatopicos(ui::FormBuilder& b) {
  Panel3D3 = b.add<QGroupBox>(QStringLiteral("Panel3D3"), GR);
  Panel3D3->setTitle(QStringLiteral("Tópicos"));
  auto* tp = new QGridLayout(Panel3D3);
  tp->setContentsMargins(6, 2, 6, 2);
  tp->setVerticalSpacing(3);
  b.captioned(tp, Panel3D3, {},
              {{"Itém", {t1, 5}, 10, {0, 0}},
               {"Código", {t1, 3}, 10, {0, 1}},
               {"Descrição", {t1, 4}, 250, {0, 2, 3}},
               {"Valor", {m, 6}, 20, {2, 0}},
               {"Quantidade", {m, 5}, 20, {2, 1}},
               {"Req/Ped", {t1, 1}, 50, {2, 2}},
               {"Considerações:", {t1, 6}, 0, {2, 3, 2}}});
  // Captions and boxes take a pair of grid rows, starting at 0 and at 2. Row 1, column 5 therefore
  // puts the button level with the first boxes, right of the description in columns 2 to 4.
  b.buttons(tp, Panel3D3, {{CommandXPFree6, "CommandXPFree6", "Salvar Tópico", &avulsos2::CommandXPFree6_Click, {1, 5}}});
  table2 = b.add<ui::DataGrid>(QStringLiteral("table2"), Panel3D3);
  table2->setToolTip(QStringLiteral("Tópicos do Orçamento"));
  table2->setMinimumHeight(64);
  // Row 4 is the first one free under the two pairs, and the span of 6 also covers the button's
  // column.
  tp->addWidget(table2, 4, 0, 1, 6);
  return Panel3D3;
}

// The item entry: the item row and the lines of the topic in hand.
QGroupBox* avulsos2::montaitens(ui::FormBuilder& b) {
  Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"), GR);
  Frame1->setTitle(QStringLiteral("Quando Terminal Clique no Botao Vermelho"));
  auto* fr = new QVBoxLayout(Frame1);
  fr->setContentsMargins(4, 2, 4, 2);
  fr->setSpacing(2);
  // The item row: code, quantity, description, cost, list price, discount,
  // unit value and sub total (leaving it stores the item).
  pant3 = b.add<QWidget>(QStringLiteral("pant(3)"), Frame1);
  auto* li = new QGridLayout(pant3);
  li->setContentsMargins(0, 0, 0, 0);
  li->setVerticalSpacing(3);
  // Four columns break the eight boxes into two bands: code, quantity, description and m(9) above;
  // list price, discount, unit value and sub total below. Adding a box in the middle shifts the
  // ones after it.
  b.captioned(li, pant3, {.columns = 4},
              {{"Código", {t1, 0}, 8, {}, 1080},
               {"Quantidade", {m, 7}, 0, {}, 1080},
               {"Descrição", {t1, 2}, 250, {}, 1800},
               {"", {m, 9}, 0, {}, 1080},
               {"Original", {m, 4}, 0, {}, 1080},
               {"Desc.", {m, 2}, 0, {}, 1080},
               {"Unitário", {m, 0}, 0, {}, 1080},
               {"Sub Total", {m, 1}, 0, {}, 1080}});
  // Column 2 holds the description and, under it, the unit value, so both widen with the window.
  li->setColumnStretch(2, 1);
  // The red button that closes the item entry.
  TopbuttonsXPFree1 = b.add<QToolButton>(QStringLiteral("TopbuttonsXPFree1"), pant3);
  TopbuttonsXPFree1->setText(QStringLiteral("X"));
  TopbuttonsXPFree1->setToolTip(QStringLiteral("Fechar"));
  TopbuttonsXPFree1->setStyleSheet(QStringLiteral("QToolButton { background: #c00000; color: white; font-weight: bold; }"));
  // Column 4 is one past the four used by the boxes, so the button cannot cover any of them.
  li->addWidget(TopbuttonsXPFree1, 0, 4, Qt::AlignRight);
  fr->addWidget(pant3);
  Panel3D1 = b.add<QGroupBox>(QStringLiteral("Panel3D1"), Frame1);
  Panel3D1->setTitle(QStringLiteral("Itens"));
  auto* it = new QVBoxLayout(Panel3D1);
  it->setContentsMargins(2, 2, 2, 2);
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), Panel3D1);
  table1->setMinimumHeight(64);
  it->addWidget(table1);
  // The stretch gives the list the spare height, while the item row keeps its own.
  fr->addWidget(Panel3D1, 1);
  return Frame1;
}

// The summary of the items by quantity, and the change of a value.
QGroupBox* avulsos2::montaresumo(ui::FormBuilder& b) {
  // DataGrid1 lists the summed items, and the row under it takes the new value that
  // CommandXPFree9_Click applies.
  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"), GR);
  GroupXPFree1->setTitle(QStringLiteral("Resumo"));
  auto* rs = new QVBoxLayout(GroupXPFree1);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), GroupXPFree1);
  DataGrid1->setToolTip(QStringLiteral("Itens por Quantidade"));
  DataGrid1->setMinimumHeight(64);
  rs->addWidget(DataGrid1);
  auto* alterar = new QHBoxLayout;
  alterar->addWidget(rotulo("Alterar Valor:", GroupXPFree1));
  // It starts as a plain text box; montatotais gives it the amount format and monta() its key and
  // focus handlers.
  MaskEdBox1 = b.add<QLineEdit>(QStringLiteral("MaskEdBox1(0)"), GroupXPFree1);
  MaskEdBox1->setMaximumWidth(100);
  alterar->addWidget(MaskEdBox1);
  b.buttons(alterar, GroupXPFree1, {{CommandXPFree9, "CommandXPFree9", "Alterar agora", &avulsos2::CommandXPFree9_Click}});
  alterar->addStretch();
  rs->addLayout(alterar);
  return GroupXPFree1;
}

// The number and year lists, the marks, the formats and the totals.
QGroupBox* avulsos2::montatotais(ui::FormBuilder& b) {
  // No member keeps this box: monta() places it from the returned pointer, and afterwards it can
  // be reached only as a parent or by its object name.
  auto* pansd = b.add<QGroupBox>(QStringLiteral("pansd(1)"), GR);
  auto* ls = new QGridLayout(pansd);
  ls->addWidget(rotulo("Página", pansd), 0, 0);
  ls->addWidget(rotulo("Ano", pansd), 0, 1);
  lis = b.add<QListWidget>(QStringLiteral("lis"), pansd);
  List2 = b.add<QListWidget>(QStringLiteral("List2"), pansd);
  for (QListWidget* l : {lis, List2}) {
    l->setFixedWidth(64);
    l->setMinimumHeight(120);
  }
  // Without tracking, Qt reports mouse moves only while a button is held, and the filter installed
  // below would miss plain hovering.
  lis->setMouseTracking(true);
  // Moving the mouse over lis, seen through its viewport.
  lis->viewport()->installEventFilter(new Passagem(this, [this] { lis_MouseMove(); }));
  // Both lists run over rows 1 to 6, beside the three ticks in rows 1 to 3 and the formats in rows
  // 4 to 6.
  ls->addWidget(lis, 1, 0, 6, 1);
  ls->addWidget(List2, 1, 1, 6, 1);
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), pansd);
  Check1->setText(QStringLiteral("Fechado"));
  chk = b.add<QCheckBox>(QStringLiteral("chk"), pansd);
  chk->setText(QStringLiteral("Aprov. Inicial"));
  chk1 = b.add<QCheckBox>(QStringLiteral("chk1"), pansd);
  chk1->setText(QStringLiteral("Aprov. Final"));
  ls->addWidget(Check1, 1, 2);
  ls->addWidget(chk, 2, 2);
  ls->addWidget(chk1, 3, 2);
  auto* formatos = b.add<QGroupBox>(QStringLiteral("formatos"), pansd);
  formatos->setTitle(QStringLiteral("Escolha o Formato"));
  auto* lfm = new QVBoxLayout(formatos);
  // The position in this list is the index in chs, so changing the order changes which format
  // chs(i) stands for. Sharing the parent formatos makes the five buttons exclude one another.
  const char* legendas[] = {"Relatório", "&Padrão", "Certificado", "Com Requisição", "Com Custo"};
  for (int i = 0; i < 5; ++i) {
    QRadioButton* o = b.add(chs, i, formatos);
    o->setText(QString::fromUtf8(legendas[i]));
    lfm->addWidget(o);
  }
  ls->addWidget(formatos, 4, 2, 3, 1);
  auto* valores = new QGridLayout;
  TOTAL = b.add<QLineEdit>(QStringLiteral("TOTAL"), pansd);
  desconto = b.add<QLineEdit>(QStringLiteral("desconto"), pansd);
  // captioned returns the boxes it placed, which lets the next loop limit the width of all four,
  // m(3) and m(8) included.
  const QList<QWidget*> totais =
      b.captioned(valores, pansd, {.columns = 1, .captions = ui::CaptionAt::Left},
                  {{"Total Orçamento", TOTAL}, {"Desconto %", desconto}, {"Média Desc", {m, 3}}, {"Valor Desc", {m, 8}}});
  for (QWidget* caixa : totais) caixa->setMaximumWidth(130);
  // The item's cost, list price, unit value and sub total, the topic's
  // value, the new value of the summary and the quote's totals.
  ui::setNumberBoxes({m[9], m[4], m[0], m[1], m[6], MaskEdBox1, TOTAL, m[8]}, ui::NumberBox::Amount);
  // The four captioned boxes take rows 0 to 3, so counting goes on at 4: the heading there, Label7
  // in 5, Label3 in 6, Command8 in 7 and the last pair of buttons in 8. A fifth total above would
  // need this start raised to 5.
  int linha = 4;
  valores->addWidget(rotulo("Ultima Alteração", pansd), linha++, 0, 1, 2);
  Label7 = b.add<QLabel>(QStringLiteral("Label7"), pansd);
  Label3 = b.add<QLabel>(QStringLiteral("Label3"), pansd);
  valores->addWidget(Label7, linha++, 0, 1, 2);
  valores->addWidget(Label3, linha++, 0, 1, 2);
  b.buttons(valores, pansd, {{Command8, "Command8", "Imprimir", {}, {linha++, 0}}});
  auto* novo = new QHBoxLayout;
  b.buttons(novo, pansd,
            {{Limpar, "Limpar", "Limpar e Iniciar Novo", &avulsos2::Limpar_Click}, {Command2, "Command2", "Atualizar"}});
  valores->addLayout(novo, linha++, 0, 1, 2);
  ls->addLayout(valores, 1, 3, 6, 1);
  return pansd;
}

// The client's approval figures.
QHBoxLayout* avulsos2::montarodape(ui::FormBuilder& b) {
  auto* rodape = new QHBoxLayout;
  Label12 = b.add<QLabel>(QStringLiteral("Label12"), GR);
  Label13 = b.add<QLabel>(QStringLiteral("Label13"), GR);
  Label14 = b.add<QLabel>(QStringLiteral("Label14"), GR);
  Label15 = b.add<QLabel>(QStringLiteral("Label15"), GR);
  // The least width holds each figure's place while its label is still empty.
  for (QLabel* l : {Label12, Label13, Label14, Label15}) {
    l->setMinimumWidth(200);
    rodape->addWidget(l);
  }
  return rodape;
}

// The floating panels of the header and footer texts and of the approval data.
void avulsos2::montatextos(ui::FormBuilder& b) {
  // A child of GR that is added to no layout floats over the other blocks at its own size, and
  // stays hidden until it is shown.
  vbActiveContainer1 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer1"), GR);
  vbActiveContainer1->resize(520, 300);
  vbActiveContainer1->hide();
  auto* lr = new QVBoxLayout(vbActiveContainer1);
  lr->setContentsMargins(4, 24, 4, 4);
  // The two texts stand one above the other, index 0 on top.
  for (int i = 0; i < 2; ++i) lr->addWidget(b.add(RichTextBox1, i, vbActiveContainer1));
  panapr = b.add<ui::FloatingPanel>(QStringLiteral("panapr"), GR);
  panapr->resize(340, 220);
  panapr->hide();
  auto* la = new QGridLayout(panapr);
  la->setContentsMargins(4, 24, 4, 4);
  // t(7) has the same caption and the same limit of 25 characters as t(2) on the closing panel,
  // yet they are two separate boxes.
  b.captioned(la, panapr, {.columns = 1},
              {{"Data Aprovação", {t, 21}, 10}, {"Nome do cliente que Aprovou", {t, 22}, 50}, {"Nr Pedido do Cliente", {t, 7}, 25}});
}

// The data controls and the columns of their grids.
void avulsos2::montacontroles() {
  // Each data control belongs to the form and uses the connection key BNC7. No query is set here,
  // only the name and the key.
  auto controle = [this](db::DataControl*& d, const char* nome) {
    d = new db::DataControl(this);
    d->setObjectName(QString::fromLatin1(nome));
    d->setConnectionKey(QStringLiteral("BNC7"));
  };
  controle(orcam0, "orcam(0)");
  controle(orcam1, "orcam(1)");
  controle(orcam4, "orcam(4)");
  controle(data1, "data1");
  controle(data2, "data2");
  controle(data3, "data3");
  controle(topico, "topico");
  controle(dat, "dat");
  // Binding fixes which control feeds which grid: orcam1 the items, data1 the topics, topico the
  // summary, data2 and data3 the observation lines. Of the eight, orcam0, orcam4 and dat are not
  // bound to a grid here.
  table1->setDataSource(orcam1);
  // Each entry pairs a field of the record with its heading, so the first text must match the
  // field name and the second may be changed freely. The money columns show grouped thousands and
  // two decimals; quantity and discount have no format.
  table1->setColumns({{QStringLiteral("NUMERO ITEM"), QStringLiteral("Item")},
                      {QStringLiteral("SERVICO"), QStringLiteral("Prod/Serv")},
                      {QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("Codigo Cliente")},
                      {QStringLiteral("Quantidade"), QStringLiteral("Quant")},
                      {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
                      {QStringLiteral("ORIGINAL"), QStringLiteral("Orig."), 0, QStringLiteral("###,##0.00")},
                      {QStringLiteral("Desconto"), QStringLiteral("Desconto")},
                      {QStringLiteral("Unitario"), QStringLiteral("Unitario"), 0, QStringLiteral("###,##0.00")},
                      {QStringLiteral("SUBTOTAL"), QStringLiteral("Sub Total"), 0, QStringLiteral("###,##0.00")}});
  table2->setDataSource(data1);
  table2->setColumns({{QStringLiteral("NUMERO ORCAMENTO"), QStringLiteral("NUMERO ORCAMENTO")},
                      {QStringLiteral("NUMERO ITEM"), QStringLiteral("Item")},
                      {QStringLiteral("DESCRICAO DO TOPICO"), QStringLiteral("Descrição")},
                      {QStringLiteral("REQUISICAO"), QStringLiteral("Req/Pedido")}});
  DataGrid1->setDataSource(topico);
  DataGrid1->setColumns({{QStringLiteral("SERVICO"), QStringLiteral("Código")},
                         {QStringLiteral("Descricao"), QStringLiteral("Descrição")},
                         {QStringLiteral("Quantidade"), QStringLiteral("Quantidade")},
                         {QStringLiteral("Unitario"), QStringLiteral("Unitario"), 0, QStringLiteral("###,##0.00")}});
  DBGrid2->setDataSource(data2);
  DBGrid3->setDataSource(data3);
  // Both grids show the same single field, though each reads its own data control.
  for (ui::DataGrid* g : {DBGrid2, DBGrid3}) g->setColumns({{QStringLiteral("Observacao"), QStringLiteral("Observacao")}});
}

// Fills the button row Panel3D2 and the stack pansda. The pages go in as conditions, observations
// and closing, the same order as opcoes(0) to opcoes(2), so index and page agree as long as
// neither order is changed alone.
void avulsos2::montapaineisfinais(ui::FormBuilder& b) {
  // The help buttons, each beside what it explains, the rest on the row.
  auto ajuda = [&](int i, QWidget* pai) {
    // The indices of chelp are spread over the panels without overlap: 0 to 3 for the conditions,
    // 4 for their shortcuts, 5 and 6 for the observations, 7 to 9 for the closing panel and 10 to
    // 28 for the button row.
    QPushButton* p = b.add(chelp, i, pai);
    p->setText(QStringLiteral("?"));
    p->setFixedWidth(20);
    return p;
  };

  Panel3D2 = b.add<QWidget>(QStringLiteral("Panel3D2"), GR);
  auto* botoes = new QHBoxLayout(Panel3D2);
  botoes->setContentsMargins(0, 0, 0, 0);
  botoes->setSpacing(2);
  const char* opcoeslegendas[] = {"Condições", "Observações", "Finalizar"};
  for (int i = 0; i < 3; ++i) {
    QPushButton* o = b.add(opcoes, i, Panel3D2);
    o->setText(QString::fromUtf8(opcoeslegendas[i]));
    botoes->addWidget(o);
  }
  botoes->addStretch();
  // Both ends count, which makes 19 buttons; the stretch before them pushes them to the right
  // edge.
  for (int i = 10; i <= 28; ++i) botoes->addWidget(ajuda(i, Panel3D2));

  pansda = b.add<QStackedWidget>(QStringLiteral("pansda(4)"), GR);

  // The conditions, with their two shortcuts.
  pancond = b.add<QWidget>(QStringLiteral("pancond"), pansda);
  auto* lc = new QGridLayout(pancond);
  lc->setContentsMargins(4, 2, 4, 2);
  const struct {
    int indice, largura;
    const char* legenda;
  } condicoes[] = {
      {1, 80, "Condições de Pag"}, {11, 50, "Validade da Proposta"}, {12, 50, "Prazo de Entrega"}, {13, 80, "Garantia"}};
  // linha is both the grid row and the index of the help button: t(1) gets row 0 and chelp(0),
  // t(13) gets row 3 and chelp(3). A fifth condition would ask for chelp(4), which the shortcuts
  // box already uses.
  int linha = 0;
  for (const auto& c : condicoes) {
    lc->addWidget(rotulo(c.legenda, pancond), linha, 0);
    QLineEdit* e = b.add(t, c.indice, pancond);
    e->setMaxLength(c.largura);
    lc->addWidget(e, linha, 1);
    lc->addWidget(ajuda(linha, pancond), linha, 2);
    ++linha;
  }
  auto* atalhos = b.add<QGroupBox>(QStringLiteral("fracond"), pancond);
  atalhos->setTitle(QStringLiteral("Condições"));
  auto* la = new QGridLayout(atalhos);
  la->setContentsMargins(4, 2, 4, 2);
  ch = b.add<QCheckBox>(QStringLiteral("ch"), atalhos);
  ch->setText(QStringLiteral("Ú&ltimas do Cliente"));
  Check3D2 = b.add<QCheckBox>(QStringLiteral("Check3D2"), atalhos);
  Check3D2->setText(QStringLiteral("Gerais p Todos"));
  la->addWidget(ch, 0, 0);
  la->addWidget(Check3D2, 1, 0);
  la->addWidget(ajuda(4, atalhos), 0, 1);
  // Takes rows 0 and 1 over columns 3 and 4, leaving row 3 of the same columns to the back and
  // forward buttons.
  lc->addWidget(atalhos, 0, 3, 2, 2);
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), pancond);
  Command1->setText(QStringLiteral("<-- Voltar"));
  Command5 = b.add<QPushButton>(QStringLiteral("Command5"), pancond);
  Command5->setText(QStringLiteral("Avançar -->"));
  lc->addWidget(Command1, 3, 3);
  lc->addWidget(Command5, 3, 4);
  lc->setColumnStretch(1, 1);
  pansda->addWidget(pancond);

  // The observation lines: the body's and the footer's, each with its "...".
  pobserva = b.add<QWidget>(QStringLiteral("pobserva"), pansda);
  auto* lo = new QHBoxLayout(pobserva);
  lo->setContentsMargins(4, 2, 4, 2);
  // The table holds addresses of the member pointers, so the loop can create both frames and still
  // fill Frame3D1, DBGrid2, CommandXPFree1 and their counterparts. Within a turn the frame must be
  // made first, since the grid and the buttons take it as parent.
  const struct {
    QGroupBox** quadro;
    ui::DataGrid** grade;
    QPushButton** botao;
    const char *nome, *legenda, *grid, *button;
    int ajuda;
  } listas[] = {
      {&Frame3D1, &DBGrid2, &CommandXPFree1, "Frame3D1", "Observações no Corpo do  Orçamento", "DBGrid2", "CommandXPFree1", 5},
      {&Frame3D2, &DBGrid3, &CommandXPFree2, "Frame3D2", "Observações", "DBGrid3", "CommandXPFree2", 6}};
  for (const auto& l : listas) {
    *l.quadro = b.add<QGroupBox>(QString::fromLatin1(l.nome), pobserva);
    (*l.quadro)->setTitle(QString::fromUtf8(l.legenda));
    auto* lq = new QGridLayout(*l.quadro);
    lq->setContentsMargins(2, 2, 2, 2);
    *l.grade = b.add<ui::DataGrid>(QString::fromLatin1(l.grid), *l.quadro);
    (*l.grade)->setMinimumHeight(64);
    // The grid spans two rows so that the "..." button and the help button can stand one above the
    // other at its right.
    lq->addWidget(*l.grade, 0, 0, 2, 1);
    *l.botao = b.add<QPushButton>(QString::fromLatin1(l.button), *l.quadro);
    (*l.botao)->setText(QStringLiteral("..."));
    (*l.botao)->setFixedWidth(32);
    lq->addWidget(*l.botao, 0, 1);
    lq->addWidget(ajuda(l.ajuda, *l.quadro), 1, 1, Qt::AlignTop);
    lo->addWidget(*l.quadro, 1);
  }
  auto* setas = new QVBoxLayout;
  Command7 = b.add<QPushButton>(QStringLiteral("Command7"), pobserva);
  Command7->setText(QStringLiteral("<-"));
  Command6 = b.add<QPushButton>(QStringLiteral("Command6"), pobserva);
  Command6->setText(QStringLiteral("->"));
  // The order in this list is the order on screen: Command7 with "<-" above Command6 with "->".
  for (QPushButton* p : {Command7, Command6}) {
    p->setFixedWidth(40);
    setas->addWidget(p);
  }
  setas->addStretch();
  lo->addLayout(setas);
  pansda->addWidget(pobserva);

  // The closing panel: order number, contact, carrier, the texts and the save.
  panfinal = b.add<QWidget>(QStringLiteral("panfinal"), pansda);
  auto* lf = new QGridLayout(panfinal);
  lf->setContentsMargins(4, 2, 4, 2);
  lf->addWidget(rotulo("Nr Pedido do Cliente", panfinal), 0, 0);
  // add() returns the new box and also puts it in the array, which is why the next line can fetch
  // it as t[2].
  b.add(t, 2, panfinal)->setMaxLength(25);
  lf->addWidget(t[2], 0, 1);
  lf->addWidget(rotulo("Contato", panfinal), 1, 0);
  b.add(t, 3, panfinal)->setMaxLength(80);
  lf->addWidget(t[3], 1, 1);
  lf->addWidget(rotulo("Transportadora", panfinal), 2, 0);
  cb1 = b.add<QComboBox>(QStringLiteral("cb1"), panfinal);
  lf->addWidget(cb1, 2, 1);
  // Gives chelp(7) to the order number, chelp(8) to the contact and chelp(9) to the carrier, each
  // in its own row.
  for (int i = 0; i < 3; ++i) lf->addWidget(ajuda(7 + i, panfinal), i, 2);
  auto* fim = new QHBoxLayout;
  const struct {
    QPushButton** botao;
    const char *nome, *legenda;
  } finais[] = {{&CommandXPFree3, "CommandXPFree3", "Salvar"},
                {&CommandXPFree4, "CommandXPFree4", "Cabeçalho"},
                {&CommandXPFree5, "CommandXPFree5", "Rodapé"}};
  // Writes the created buttons back through the stored addresses, as the observation frames do; a
  // new button needs a member and one row in the table.
  for (const auto& f : finais) {
    *f.botao = b.add<QPushButton>(QString::fromLatin1(f.nome), panfinal);
    (*f.botao)->setText(QString::fromUtf8(f.legenda));
    fim->addWidget(*f.botao);
  }
  fim->addStretch();
  // Row 3 is the first free row under the three captioned ones, and column 1 lines the buttons up
  // with the boxes.
  lf->addLayout(fim, 3, 1);
  pansda->addWidget(panfinal);
}

}  // namespace sales

/*
 * Builds the quote form in code: widgets, layouts, data controls and the links from signals to
 * handlers. The constructor runs the build steps in a fixed order: monta makes the menu, the frame
 * gr and the main fields, and montapaineis puts floating panels on gr and then connects handlers
 * to widgets of both steps. The grids get their data controls and columns here, but no query.
 * Widgets are kept in members and control arrays, and for an array the index tells a shared
 * handler which widget was used.
 */
#include "sales/avulsos/avulsos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/db/data_control.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/number_box.h"
#include "registers/form_menus.h"
#include "sales/avulsos2/avulsos2_mouse.h"
#include "security/form_frame.h"

namespace sales {

namespace {

// For captions that no other code needs to reach: they get no object name and no member, and the
// parent widget owns them. fromUtf8 keeps the accented letters of the literals intact.
QLabel* rotulo(const char* texto, QWidget* pai) { return new QLabel(QString::fromUtf8(texto), pai); }

}  // namespace

// The remainder is padded to two digits with a zero, so 1998 gives "98", 2000 gives "00" and 2007
// gives "07".
QString anocurto(int ano) { return QStringLiteral("%1").arg(ano % 100, 2, 10, QLatin1Char('0')); }

avulsos::avulsos() : ui::FormBase(QStringLiteral("avulsos")) {
  setWindowTitle(QStringLiteral("Emissão de Orçamento"));
  // monta has to come first: it creates gr, which painel uses as the parent of the floating
  // panels, and the menu items, buttons and boxes that montapaineis connects.
  monta();
  montapaineis();
  montapaineislinhas();
  montacapas();
  montafinal();
  montacaixa();
  montaaprovacao();
  montaatualizacao();
  montaconversao();
  montaweb();
  // The quantities, the discount and the payment rate, saved to the quote's
  // lines, its data and its conditions, each a double.
  for (QLineEdit* e : {t1[1], mm[1], desconto, MaskEdBox1}) ui::setNumberBox(*e, db::ColumnType::Double);
  resize(1300, 690);
}

// Builds the fixed part of the window from top to bottom: menu, header row, conditions, the quote
// itself, then the status labels beside the tabs. Handlers are not connected here; most of these
// widgets get theirs at the end of montapaineis.
void avulsos::monta() {
  auto* barra = new QMenuBar(this);
  QMenu* opc = barra->addMenu(QStringLiteral("&Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  excl = registers::itemmenu(opc, "excl", "&Cancelar Este Orçamento", QKeySequence(Qt::Key_F3));
  salv = registers::itemmenu(opc, "salv", "&Salvar", QKeySequence(Qt::Key_F2));
  conscli = registers::itemmenu(opc, "conscli", "Consultar Cliente", QKeySequence(Qt::Key_F5));
  QMenu* impger = opc->addMenu(QStringLiteral("Imprimir"));
  impger->setObjectName(QStringLiteral("impger"));
  w = registers::itemmenu(impger, "w", "Imprimir Cobe&rtura", QKeySequence(Qt::Key_F6));
  Enve = registers::itemmenu(impger, "Enve", "Imprimir &Envelope", QKeySequence(Qt::CTRL | Qt::Key_E));
  Impri = registers::itemmenu(impger, "Impri", "Im&primir o Orçamento", QKeySequence(Qt::CTRL | Qt::Key_P));
  branc = registers::itemmenu(impger, "branc", "Orçamento em &Branco", QKeySequence(Qt::Key_F7));
  opc->addSeparator();
  sa = registers::itemmenu(opc, "sa", "Fechar", QKeySequence(Qt::Key_F12));
  security::frameHelpMenu(*this, barra);

  ui::FormBuilder b(*this);
  gr = b.add<QWidget>(QStringLiteral("gr"));
  auto* principal = new QVBoxLayout(gr);
  principal->setContentsMargins(4, 4, 4, 4);
  principal->setSpacing(4);

  // The header row.
  auto* cabecalho = new QGridLayout;
  // Each entry gives the index in t, the longest text accepted and the caption. The index is not
  // the position on screen: t[0], t[5] and t[18] stand in columns 0, 1 and 2.
  const struct {
    int indice, largura;
    const char* legenda;
  } caixas[] = {{0, 13, "Código"}, {5, 60, "Nome"}, {18, 5, "Vendedor"}};
  int coluna = 0;
  for (const auto& c : caixas) {
    cabecalho->addWidget(rotulo(c.legenda, gr), 1, coluna);
    QLineEdit* e = b.add(t, c.indice, gr);
    e->setMaxLength(c.largura);
    cabecalho->addWidget(e, 2, coluna++);
  }
  // t[6] has no caption of its own and takes row 0, across the three columns of the boxes, above
  // the captions in row 1. coluna is 3 by now, so l1, Command14 and Picture1 follow in columns 3,
  // 4 and 5.
  QLineEdit* endereco = b.add(t, 6, gr);
  endereco->setMaxLength(60);
  cabecalho->addWidget(endereco, 0, 0, 1, 3);
  cabecalho->addWidget(rotulo("Nome Vendedor", gr), 1, coluna);
  l1 = b.add<QLabel>(QStringLiteral("l1"), gr);
  l1->setMinimumWidth(160);
  cabecalho->addWidget(l1, 2, coluna++);
  Command14 = b.add<QPushButton>(QStringLiteral("Command14"), gr);
  Command14->setText(QStringLiteral("Ver Orça..."));
  cabecalho->addWidget(Command14, 2, coluna++);
  Picture1 = b.add<QWidget>(QStringLiteral("Picture1"), gr);
  auto* ajudas = new QHBoxLayout(Picture1);
  ajudas->setContentsMargins(0, 0, 0, 0);
  cabecalho->addWidget(Picture1, 2, coluna++);
  cabecalho->setColumnStretch(1, 3);
  principal->addLayout(cabecalho);
  Label4 = b.add<QLabel>(QStringLiteral("Label4"), gr);
  Label4->setWordWrap(true);
  Label4->hide();
  principal->addWidget(Label4);

  // The help buttons, where each stands.
  auto ajuda = [&](int i, QWidget* pai, QLayout* onde) {
    // The index i is the place in chelp and so the number that chelp_Click receives. A caller that
    // passes no layout has to place the returned button itself, as the conditions frame does with
    // chelp[16].
    QPushButton* p = b.add(chelp, i, pai);
    p->setText(QStringLiteral("?"));
    p->setFixedWidth(24);
    if (onde) onde->addWidget(p);
    return p;
  };
  for (int i : {4, 7, 10, 14, 17, 18, 19, 20}) ajuda(i, Picture1, ajudas);

  // The conditions.
  Frame3D3 = b.add<QGroupBox>(QStringLiteral("Frame3D3"), gr);
  Frame3D3->setTitle(QStringLiteral("Condições"));
  auto* cond = new QGridLayout(Frame3D3);
  cond->setContentsMargins(6, 2, 6, 2);
  cond->addWidget(rotulo("Condições de Pag", Frame3D3), 0, 0);
  Combo4 = b.add<QComboBox>(QStringLiteral("Combo4"), Frame3D3);
  Combo4->setEditable(true);
  Combo4->setMinimumWidth(180);
  cond->addWidget(Combo4, 1, 0);
  Command6 = b.add<QPushButton>(QStringLiteral("Command6"), Frame3D3);
  Command6->setText(QStringLiteral("..."));
  Command6->setFixedWidth(32);
  cond->addWidget(Command6, 1, 1);
  const struct {
    int indice, largura;
    const char* legenda;
  } condicoescaixas[] = {{11, 50, "Validade da Proposta"}, {12, 50, "Prazo de Entrega"}, {2, 200, "Observação:"}};
  // Columns 0 and 1 are taken by Combo4 and its button, so the boxes t[11], t[12] and t[2] land in
  // columns 2, 3 and 4. The loop leaves coluna at 5 for the help button, and the stretch on column
  // 4 widens the Observação box.
  coluna = 2;
  for (const auto& c : condicoescaixas) {
    cond->addWidget(rotulo(c.legenda, Frame3D3), 0, coluna);
    QLineEdit* e = b.add(t, c.indice, Frame3D3);
    e->setMaxLength(c.largura);
    cond->addWidget(e, 1, coluna++);
  }
  t[11]->setToolTip(QStringLiteral("Prazo de Validade"));
  cond->setColumnStretch(4, 2);
  ajuda(16, Frame3D3, nullptr);
  cond->addWidget(chelp[16], 1, coluna);
  principal->addWidget(Frame3D3);

  // The quote.
  Frame10 = b.add<QGroupBox>(QStringLiteral("Frame1(0)"), gr);
  auto* quadro = new QGridLayout(Frame10);
  quadro->setContentsMargins(6, 2, 6, 2);
  auto* marcas = new QVBoxLayout;
  ch = b.add<QCheckBox>(QStringLiteral("ch"), Frame10);
  ch->setText(QStringLiteral("Usar Condições Padrão"));
  Command4 = b.add<QPushButton>(QStringLiteral("Command4"), Frame10);
  Command4->setText(QStringLiteral("&Novo"));
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), Frame10);
  Check1->setText(QStringLiteral("Fechado(encerrado)"));
  Check3D4 = b.add<QCheckBox>(QStringLiteral("Check3D4"), Frame10);
  Check3D4->setText(QStringLiteral("Padrão Nota Fiscal"));
  chk = b.add<QCheckBox>(QStringLiteral("chk"), Frame10);
  chk->setText(QStringLiteral("Aprovação Inicial"));
  chk1 = b.add<QCheckBox>(QStringLiteral("chk1"), Frame10);
  chk1->setText(QStringLiteral("Aprovação Final"));
  // The list type is spelled out because the entries are check boxes and a push button, which
  // share only a base class. Inside the loop, w is the local widget and hides the menu item of the
  // same name.
  for (QWidget* w : std::initializer_list<QWidget*>{ch, Command4, Check1, Check3D4, chk, chk1}) marcas->addWidget(w);
  marcas->addStretch();
  quadro->addLayout(marcas, 0, 0, 2, 1);

  // The format buttons have this frame as their parent, which makes them one exclusive set.
  // Frame10 and Frame11 carry indexed object names but are held in two separate members, not in a
  // control array.
  Frame11 = b.add<QGroupBox>(QStringLiteral("Frame1(1)"), Frame10);
  Frame11->setTitle(QStringLiteral("Formatos de Orçamento"));
  auto* formatos = new QGridLayout(Frame11);
  formatos->setContentsMargins(6, 2, 6, 2);
  const char* legendas[] = {"Padrão", "Para Fax", "Fracionado", "Liberação", "Pedido", "C/ Req...", "Cupom", "C/Custo.."};
  // Two formats to a row: button 5, Cupom without its index in mind, is not special and simply
  // lands in row 5 / 2 = 2, column 5 % 2 = 1. The eight fill rows 0 to 3, and the dates and the
  // print button start at row 4.
  for (int i = 0; i < 8; ++i) {
    QRadioButton* o = b.add(opx, i, Frame11);
    o->setText(QString::fromUtf8(legendas[i]));
    formatos->addWidget(o, i / 2, i % 2);
  }
  formatos->addWidget(rotulo("Emissão", Frame11), 4, 0);
  formatos->addWidget(b.add(Label9, 0, Frame11), 4, 1);
  formatos->addWidget(rotulo("Ultima Alteração", Frame11), 5, 0);
  formatos->addWidget(b.add(Label9, 1, Frame11), 5, 1);
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"), Frame11);
  CommandXPFree3->setText(QStringLiteral("Imprimir"));
  formatos->addWidget(CommandXPFree3, 6, 0);
  formatos->addWidget(ajuda(23, Frame11, nullptr), 6, 1, Qt::AlignRight);
  quadro->addWidget(Frame11, 0, 1, 2, 1);

  auto* anos = new QVBoxLayout;
  anos->addWidget(rotulo("Ano", Frame10));
  List2 = b.add<QComboBox>(QStringLiteral("List2"), Frame10);
  anos->addWidget(List2);
  anos->addWidget(rotulo("Nr Orçamt", Frame10));
  lis = b.add<QListWidget>(QStringLiteral("lis"), Frame10);
  lis->setFixedWidth(70);
  anos->addWidget(lis);
  quadro->addLayout(anos, 0, 2, 2, 1);

  // Makes one notes frame: the grid over two rows, with its edit button and help button stacked
  // beside it. The frame, grid and button parameters are references to members, so the call itself
  // fills Frame3D1, DBGrid2 and CommandXPFree1, or their counterparts in the second call.
  auto grade = [&](QGroupBox*& frame, const char* nome, const char* titulo, ui::DataGrid*& g, const char* nomegrade,
                   QPushButton*& botao, const char* nomebotao, int ajudaindice) {
    frame = b.add<QGroupBox>(QString::fromLatin1(nome), Frame10);
    frame->setTitle(QString::fromUtf8(titulo));
    auto* l = new QGridLayout(frame);
    g = b.add<ui::DataGrid>(QString::fromLatin1(nomegrade), frame);
    g->setMinimumHeight(60);
    l->addWidget(g, 0, 0, 2, 1);
    botao = b.add<QPushButton>(QString::fromLatin1(nomebotao), frame);
    botao->setText(QStringLiteral("..."));
    botao->setFixedWidth(32);
    l->addWidget(botao, 0, 1);
    l->addWidget(ajuda(ajudaindice, frame, nullptr), 1, 1);
  };
  grade(Frame3D1, "Frame3D1", "Observações no Corpo do  Orçamento", DBGrid2, "DBGrid2", CommandXPFree1, "CommandXPFree1", 24);
  grade(Frame3D2, "Frame3D2", "Observações", DBGrid3, "DBGrid3", CommandXPFree2, "CommandXPFree2", 25);
  quadro->addWidget(Frame3D1, 0, 3);
  quadro->addWidget(Frame3D2, 1, 3);
  quadro->setColumnStretch(3, 1);

  auto* valores = new QGridLayout;
  // Only places a box that has already been made, so boxes held in single members and those from
  // the array M can share the same two-column layout.
  auto valor = [&](QLineEdit* e, const char* legenda, int linha) {
    valores->addWidget(rotulo(legenda, Frame10), linha, 0);
    valores->addWidget(e, linha, 1);
  };
  desconto = b.add<QLineEdit>(QStringLiteral("desconto"), Frame10);
  TOTAL = b.add<QLineEdit>(QStringLiteral("TOTAL"), Frame10);
  valor(desconto, "Desc %", 0);
  valor(TOTAL, "Valor Orçamento", 1);
  valor(b.add(M, 3, Frame10), "Média Desc", 2);
  valor(b.add(M, 6, Frame10), "Valor", 3);
  // TOTAL and M[6] are set up as amounts here, while desconto gets its number format in the
  // constructor along with the boxes saved as doubles.
  ui::setNumberBoxes({TOTAL, M[6]}, ui::NumberBox::Amount);
  QPushButton* salvar = b.add(Command1, 0, Frame10);
  salvar->setText(QStringLiteral("&Salvar"));
  valores->addWidget(salvar, 4, 0, 1, 2);
  auto* ajudasquadro = new QHBoxLayout;
  for (int i : {1, 21, 22, 26, 27}) ajuda(i, Frame10, ajudasquadro);
  valores->addLayout(ajudasquadro, 5, 0, 1, 2);
  quadro->addLayout(valores, 0, 4, 2, 1);
  // The stretch of 1 here against 2 for the footer gives the tabs below about two thirds of any
  // spare height when the window grows.
  principal->addWidget(Frame10, 1);

  // The notes of the quote and the status labels.
  auto* rodape = new QHBoxLayout;
  auto* estado = new QVBoxLayout;
  Label12 = b.add<QLabel>(QStringLiteral("Label12"), gr);
  Label13 = b.add<QLabel>(QStringLiteral("Label13"), gr);
  Label14 = b.add<QLabel>(QStringLiteral("Label14"), gr);
  Label15 = b.add<QLabel>(QStringLiteral("Label15"), gr);
  for (QLabel* l : {Label12, Label13, Label14, Label15}) {
    l->setMinimumWidth(260);
    estado->addWidget(l);
  }
  auto* ajudasgr = new QHBoxLayout;
  for (int i : {0, 3}) ajuda(i, gr, ajudasgr);
  ajudasgr->addStretch();
  CommandXPFree10 = b.add<QPushButton>(QStringLiteral("CommandXPFree10"), gr);
  CommandXPFree10->setText(QStringLiteral("Envelope"));
  CommandXPFree9 = b.add<QPushButton>(QStringLiteral("CommandXPFree9"), gr);
  CommandXPFree9->setText(QStringLiteral("Imprimir Cobertura"));
  ajudasgr->addWidget(CommandXPFree10);
  ajudasgr->addWidget(CommandXPFree9);
  estado->addLayout(ajudasgr);
  rodape->addLayout(estado);
  SSTab1 = b.add<QTabWidget>(QStringLiteral("SSTab1"), gr);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), SSTab1);
  // The order of the addTab calls fixes the tab indexes: item entry is 0 and the notes grid is 1.
  // Code that selects a page by number depends on it.
  SSTab1->addTab(montalinhas(), QStringLiteral("Lançar Itens"));
  SSTab1->addTab(DataGrid1, QStringLiteral("Notas"));
  SSTab1->setMinimumHeight(110);
  rodape->addWidget(SSTab1, 1);
  principal->addLayout(rodape, 2);

  // The two observation grids read through BNC7, while the notes grid reads through BNC. The
  // controls belong to the form, so they live as long as the grids that use them.
  data2 = new db::DataControl(this);
  data2->setObjectName(QStringLiteral("data2"));
  data3 = new db::DataControl(this);
  data3->setObjectName(QStringLiteral("data3"));
  for (db::DataControl* d : {data2, data3}) d->setConnectionKey(QStringLiteral("BNC7"));
  DBGrid2->setDataSource(data2);
  DBGrid3->setDataSource(data3);
  for (ui::DataGrid* g : {DBGrid2, DBGrid3}) g->setColumns({{QStringLiteral("Observacao"), QStringLiteral("Observacao"), 0}});
  notas = new db::DataControl(this);
  notas->setConnectionKey(QStringLiteral("BNC"));
  DataGrid1->setDataSource(notas);
  DataGrid1->setColumns(colunasnotas());

  // Only gr goes into the form's layout, and the menu bar is handed to the layout so that its
  // height is reserved above gr. The floating panels are children of gr outside any layout, which
  // leaves them free to be moved over the other widgets.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
}

// A floating panel of the frame gr, hidden until its command shows it.
ui::FloatingPanel* avulsos::painel(ui::FormBuilder& b, const char* nome, const char* titulo, int largura, int altura) {
  // gr must already exist, and the position that a caller sets with move is counted from the
  // corner of gr. The caller also supplies the panel's inner layout.
  auto* p = b.add<ui::FloatingPanel>(QString::fromLatin1(nome), gr);
  p->setCaption(QString::fromUtf8(titulo));
  p->resize(largura, altura);
  p->hide();
  return p;
}

// Builds the panels for the client's quotes, the payment conditions, the client data and the
// approval, then connects the handlers. The connections come last because they also reach boxes
// made here, such as t[1], t[21] and t[22].
void avulsos::montapaineis() {
  ui::FormBuilder b(*this);

  vbActiveContainer5 = painel(b, "vbActiveContainer5", "Orçamentos do Cliente", 460, 265);
  vbActiveContainer5->move(96, 32);
  auto* l5 = new QVBoxLayout(vbActiveContainer5);
  l5->setContentsMargins(4, 24, 4, 4);
  enviados = new db::DataControl(this);
  enviados->setConnectionKey(QStringLiteral("BNC7"));
  DataGrid5 = b.add<ui::DataGrid>(QStringLiteral("DataGrid5"), vbActiveContainer5);
  DataGrid5->setDataSource(enviados);
  // A column is given as field, heading, width and optionally a display format. The date and the
  // value are formatted for display by the grid, so the field names must match those of the
  // records.
  DataGrid5->setColumns({{QStringLiteral("codigo"), QStringLiteral("Orçamento"), 0},
                         {QStringLiteral("DATA"), QStringLiteral("Emissão"), 0, QStringLiteral("dd/mm/yyyy")},
                         {QStringLiteral("VALOR TOTAL"), QStringLiteral("Valor"), 0, QStringLiteral("###,##0.00")},
                         {QStringLiteral("VENDEDOR"), QStringLiteral("Vendedor"), 0}});
  l5->addWidget(DataGrid5);
  connect(DataGrid5, &QAbstractItemView::doubleClicked, this, [this] { DataGrid5_DblClick(); });

  vbActiveContainer3 = painel(b, "vbActiveContainer3", "Condiçoes de Pagamento", 300, 300);
  vbActiveContainer3->move(424, 112);
  auto* l3 = new QGridLayout(vbActiveContainer3);
  l3->setContentsMargins(4, 24, 4, 4);
  condicoes = new db::DataControl(this);
  condicoes->setConnectionKey(QStringLiteral("BNC7"));
  DataGrid4 = b.add<ui::DataGrid>(QStringLiteral("DataGrid4"), vbActiveContainer3);
  DataGrid4->setDataSource(condicoes);
  // The vendor and especial columns leave the format empty and pass a function instead, which
  // shows the stored value through yesNo.
  DataGrid4->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Codigo"), 0},
                         {QStringLiteral("condicao"), QStringLiteral("Descricao"), 0},
                         {QStringLiteral("taxa"), QStringLiteral("Taxa"), 0},
                         {QStringLiteral("vendor"), QStringLiteral("Vendor"), 0, QString(),
                          [](const QVariant& v) { return ui::DataGrid::yesNo(v); }},
                         {QStringLiteral("especial"), QStringLiteral("Especial"), 0, QString(),
                          [](const QVariant& v) { return ui::DataGrid::yesNo(v); }}});
  l3->addWidget(DataGrid4, 0, 0, 1, 2);
  l3->addWidget(rotulo("Condição", vbActiveContainer3), 1, 0, 1, 2);
  Text6 = b.add<QLineEdit>(QStringLiteral("Text6"), vbActiveContainer3);
  Text6->setMaxLength(50);
  l3->addWidget(Text6, 2, 0, 1, 2);
  l3->addWidget(rotulo("Taxa (somente p Trelvix)", vbActiveContainer3), 3, 0, 1, 2);
  MaskEdBox1 = b.add<QLineEdit>(QStringLiteral("MaskEdBox1"), vbActiveContainer3);
  l3->addWidget(MaskEdBox1, 4, 0);
  Check5 = b.add<QCheckBox>(QStringLiteral("Check5"), vbActiveContainer3);
  Check5->setText(QStringLiteral("Vendor"));
  Check6 = b.add<QCheckBox>(QStringLiteral("Check6"), vbActiveContainer3);
  Check6->setText(QStringLiteral("Especial"));
  l3->addWidget(Check5, 5, 0);
  l3->addWidget(Check6, 5, 1);
  Command9 = b.add<QPushButton>(QStringLiteral("Command9"), vbActiveContainer3);
  Command9->setText(QStringLiteral("Ok"));
  l3->addWidget(Command9, 6, 1);
  b.onClick(Command9, &avulsos::Command9_Click);
  connect(DataGrid4, &QAbstractItemView::doubleClicked, this, [this] { DataGrid4_DblClick(); });

  vbf = painel(b, "vbf", "Dados do Cliente", 300, 200);
  vbf->move(224, 80);
  auto* lf = new QGridLayout(vbf);
  lf->setContentsMargins(4, 24, 4, 4);
  const char* contato[] = {"Email:", "Telefone:", "Cnpj:", "I.e:", "Estado:"};
  for (int i = 0; i < 5; ++i) {
    lf->addWidget(rotulo(contato[i], vbf), i, 0);
    lf->addWidget(b.add(Text4, i, vbf), i, 1);
  }
  Timer2 = ui::clock().createTimer(this);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer2->setInterval(1000);
  // Closes the client data panel by itself. The timer ticks once a second and Slider1 counts the
  // ticks: starting from 0, the fifth tick makes it 5, which is over 4, so the panel hides and the
  // timer stops. The count is not set back here, so whoever starts the timer again has to zero it
  // to get the full time.
  connect(Timer2, &ui::ClockTimer::timeout, this, [this] {
    if (++Slider1 > 4) {
      vbf->hide();
      Timer2->stop();
    }
  });

  panapr = painel(b, "panapr", "Aprovação de Orçamento", 340, 200);
  panapr->move(184, 128);
  auto* la = new QGridLayout(panapr);
  la->setContentsMargins(4, 24, 4, 4);
  const struct {
    int indice, largura;
    const char* legenda;
  } aprovacao[] = {
      {22, 50, "Orçamento Aprovado por (NOME DO SEU CLIENTE)"}, {21, 20, "Data Aprovação"}, {1, 25, "Nr Pedido do Cliente"}};
  // Captions and boxes alternate, with linha going up twice per entry: captions in rows 0, 2 and
  // 4, boxes in rows 1, 3 and 5. The carrier caption then takes row 6 and its list row 7.
  int linha = 0;
  for (const auto& c : aprovacao) {
    la->addWidget(rotulo(c.legenda, panapr), linha++, 0);
    QLineEdit* e = b.add(t, c.indice, panapr);
    e->setMaxLength(c.largura);
    la->addWidget(e, linha++, 0);
  }
  la->addWidget(rotulo("Transportadora:", panapr), linha++, 0);
  cb1 = b.add<QComboBox>(QStringLiteral("cb1"), panapr);
  la->addWidget(cb1, linha, 0);

  // Gives the shared key handling to the ten t boxes made in monta and in the approval panel. A
  // box added to either place has to be listed here too if it should behave the same way.
  for (int i : {0, 5, 6, 18, 11, 12, 2, 1, 21, 22}) security::frameKeys(b, *this, t[i]);
  b.onGotFocus(t, &avulsos::t_GotFocus);
  b.onLostFocus(t, &avulsos::t_LostFocus);
  b.onClick(chelp, &avulsos::chelp_Click);
  b.onClick(Command4, &avulsos::Command4_Click);
  b.onClick(sa, &avulsos::Sa_Click);
  b.onClick(conscli, &avulsos::conscli_Click);
  b.onClick(Command14, &avulsos::Command14_Click);
  b.onClick(salv, &avulsos::salv_Click);
  // Only index 0 of Command1 saves, through the same handler as the menu item, so both routes stay
  // in step. Another index in this array does nothing here.
  b.onClick(Command1, [this](int Index) {
    if (Index == 0) salv_Click();
  });
  b.onClick(Check1, &avulsos::Check1_Click);
  b.onClick(excl, &avulsos::excl_Click);
  b.onClick(ch, &avulsos::ch_Click);
  b.onClick(Command6, &avulsos::Command6_Click);
  b.onClick(CommandXPFree1, &avulsos::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &avulsos::CommandXPFree2_Click);
  b.onClick(CommandXPFree3, &avulsos::CommandXPFree3_Click);
  // The menu item shares the handler of the Imprimir button, so a change to CommandXPFree3_Click
  // affects both.
  b.onClick(Impri, &avulsos::CommandXPFree3_Click);
  b.onClick(opx, &avulsos::opx_Click);
  connect(lis, &QListWidget::itemDoubleClicked, this, [this] { lis_DblClick(); });
  // Without tracking, Qt reports mouse moves only while a button is held. The list's mouse events
  // arrive at its viewport, not at the list itself, so both the tracking and the filter are set
  // there.
  lis->viewport()->setMouseTracking(true);
  lis->viewport()->installEventFilter(new Passagem(this, [this] { lis_MouseMove(); }));
  // activated is sent when the user picks an entry, not when code changes the current one, so
  // filling List2 or selecting a year in code does not run List2_DblClick.
  connect(List2, &QComboBox::activated, this, [this] { List2_DblClick(); });
  connect(DBGrid2, &QAbstractItemView::doubleClicked, this, [this] { DBGrid2_DblClick(); });
  connect(DBGrid3, &QAbstractItemView::doubleClicked, this, [this] { DBGrid3_DblClick(); });
}

}  // namespace sales

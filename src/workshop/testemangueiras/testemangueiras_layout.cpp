// The hose test form's controls, made in their Tab order: the test's
// boxes, the pre-launch frame, the previous order, the option pairs and
// the grids, then the two floating pickers.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/form_builder.h"
#include "workshop/testemangueiras/testemangueiras.h"
#include "workshop/testemangueiras/testemangueiras_choices.h"

namespace workshop {
namespace {

// Builds the form's window in three passes: montacampos makes the frames and boxes, montaescolhas
// fills the option area, the test grid and the buttons, and montapaineis makes the two pickers.
// The passes share member pointers and control arrays such as t, m and Option3D1, which other
// methods index by number. montacampos has to run before montaescolhas, which looks up the area
// named escolhas and adds to the layout of gr. Focus follows creation order, so moving a creation
// line changes the Tab path even when the grid cell stays the same. Data controls are handed to
// the grids as pointers and must be set beforehand.
const QStringList kTipos{QString(),           QStringLiteral("1"), QStringLiteral("2"),
                         QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};

// A box under its caption in a grid cell.
void poe(QGridLayout* g, QWidget* caixa, const QString& legenda, int linha, int coluna) {
  // Each logical row takes two grid rows, the caption above its box: linha 1 puts the caption in
  // grid row 2 and the box in row 3. The box must already have its parent, because the label is
  // made under that same widget.
  auto* l = new QLabel(legenda, caixa->parentWidget());
  l->setBuddy(caixa);
  g->addWidget(l, linha * 2, coluna);
  g->addWidget(caixa, linha * 2 + 1, coluna);
}

}  // namespace

// Makes the containers, fills them one after another, and places them in gr at the end. Placing
// them last has no effect on focus, which was settled when the boxes were created.
void testemangueiras::montacampos() {
  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  gr->setTitle(QStringLiteral("-"));
  auto* g = new QGridLayout(gr);
  g->setContentsMargins(6, 4, 6, 4);
  g->setVerticalSpacing(4);

  // Containers first: they take no focus, so the boxes below keep their order.
  Frame2 = b.add<QGroupBox>(QStringLiteral("Frame2"), gr);
  Frame2->setTitle(QStringLiteral("O.S Anterior"));
  Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"), gr);
  Frame1->setTitle(QStringLiteral("Pre-Lançamento"));
  auto* campos = b.add<QWidget>(QStringLiteral("campos"), gr);
  auto* escolhas = b.add<QWidget>(QStringLiteral("escolhas"), gr);
  // Left empty here: montaescolhas casts this layout back to QGridLayout and fills it, so its type
  // has to stay a grid.
  escolhas->setLayout(new QGridLayout);
  escolhas->layout()->setContentsMargins(0, 0, 0, 0);
  Frame3D2 = b.add<QGroupBox>(QStringLiteral("Frame3D2"), gr);
  Frame3D2->setTitle(QStringLiteral("Observações"));
  // Made here for its place in gr; montaescolhas gives it a layout and table1.
  Panel3D1 = b.add<QGroupBox>(QStringLiteral("Panel3D1"), gr);

  // The test in hand.
  auto* c = new QGridLayout(campos);
  c->setContentsMargins(0, 0, 0, 0);
  c->setVerticalSpacing(1);
  // The box is created while the argument of poe is evaluated, so the sequence of poe calls is the
  // Tab order, and i is just the slot in t.
  auto texto = [&](int i, int tamanho, QWidget* pai) {
    QLineEdit* e = b.add(t, i, pai);
    e->setMaxLength(tamanho);
    return e;
  };
  auto numero = [&](int i, QWidget* pai) {
    ui::MaskedEdit* e = b.add(m, i, pai);
    // The shortenings show their unrounded text; the pre-launch boxes are narrower.
    e->setMaxLength(pai == Frame1 ? 12 : 20);
    return e;
  };
  // Slots do not follow the screen: focus goes t[0], t[15], t[4], t[1]. Other methods rely on the
  // numbers, for instance t[0] with t[1] as the key of the test in hand, so a box may change cell
  // but must keep its slot.
  poe(c, texto(0, 15, campos), QStringLiteral("O.S Numero"), 0, 0);
  poe(c, texto(15, 15, campos), QStringLiteral("Lacre Anterior"), 0, 1);
  poe(c, texto(4, 15, campos), QStringLiteral("Serviço"), 0, 2);
  poe(c, texto(1, 15, campos), QStringLiteral("Identificação"), 0, 3);
  poe(c, texto(2, 20, campos), QStringLiteral("Marca Duto Flex."), 0, 4);
  poe(c, texto(3, 20, campos), QStringLiteral("Marca da União"), 0, 5);
  poe(c, texto(6, 20, campos), QStringLiteral("Prox. Insp."), 0, 6);
  poe(c, texto(7, 20, campos), QStringLiteral("Prox. Manut."), 1, 0);
  poe(c, numero(0, campos), QStringLiteral("Diametro"), 1, 1);
  poe(c, numero(1, campos), QStringLiteral("Compr. Nominal"), 1, 2);
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), campos);
  // The list opens with an empty text, so an item's position equals its number (position 3 is "3")
  // and a new form starts with no type chosen.
  Combo1->addItems(kTipos);
  poe(c, Combo1, QStringLiteral("Tipo"), 1, 3);
  poe(c, texto(5, 7, campos), QStringLiteral("Mês/Ano Fabric"), 1, 4);
  poe(c, numero(2, campos), QStringLiteral("Pressão Ensaio"), 1, 5);
  poe(c, numero(3, campos), QStringLiteral("Compr Real"), 1, 6);
  poe(c, numero(4, campos), QStringLiteral("Comp Luva Empatmt"), 2, 0);
  poe(c, numero(5, campos), QStringLiteral("Cmp Final"), 2, 1);
  // Two boxes carry the same caption; code tells them apart by slot. Check3D3_Click reads m[6] as
  // the initial value and m[7] as the final one.
  poe(c, numero(6, campos), QStringLiteral("Dif%"), 2, 2);
  poe(c, numero(7, campos), QStringLiteral("Dif%"), 2, 3);
  poe(c, texto(10, 15, campos), QStringLiteral("Lacre Novo"), 2, 4);
  auto* obs = new QHBoxLayout(Frame3D2);
  obs->setContentsMargins(4, 2, 4, 2);
  obs->addWidget(texto(9, 250, Frame3D2));

  // The pre-launch of the order's hoses.
  auto* p = new QGridLayout(Frame1);
  p->setContentsMargins(4, 2, 4, 2);
  p->setVerticalSpacing(1);
  poe(p, texto(8, 15, Frame1), QStringLiteral("O.S Numero"), 0, 0);
  poe(p, texto(11, 15, Frame1), QStringLiteral("Serviço"), 0, 1);
  poe(p, texto(12, 20, Frame1), QStringLiteral("Marca Duto Flex."), 0, 2);
  poe(p, texto(13, 20, Frame1), QStringLiteral("Marca União"), 0, 3);
  // Slots run the other way round here: m[9] is the diameter and m[8] the length, while in campos
  // m[0] is the diameter and m[1] the length.
  poe(p, numero(9, Frame1), QStringLiteral("Diametro"), 1, 0);
  poe(p, numero(8, Frame1), QStringLiteral("Compr."), 1, 1);
  Combo2 = b.add<QComboBox>(QStringLiteral("Combo2"), Frame1);
  Combo2->addItems(kTipos);
  poe(p, Combo2, QStringLiteral("Tipo"), 1, 2);
  poe(p, texto(14, 7, Frame1), QStringLiteral("M/Ano Fab"), 1, 3);
  poe(p, numero(10, Frame1), QStringLiteral("Quant"), 2, 0);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), Frame1);
  CommandXPFree1->setText(QStringLiteral("Ok"));
  // Grid row 5 is the box row of logical row 2 (2 * 2 + 1), which lines the button up with the
  // quantity box rather than with its caption.
  p->addWidget(CommandXPFree1, 5, 3);

  // A previous order's tests, to copy one.
  auto* a = new QGridLayout(Frame2);
  a->setContentsMargins(4, 2, 4, 2);
  // Frame2 stands at the top left, yet its controls are made after those of Frame1, so Tab reaches
  // them last of the three groups built here.
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), Frame2);
  Text1->setMaxLength(15);
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), Frame2);
  Command1->setText(QStringLiteral("Ok"));
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), Frame2);
  DataGrid1->setDataSource(data3);
  DataGrid1->setColumns({{QStringLiteral("IDENTIFICACAO"), QStringLiteral("Identificação")},
                         {QStringLiteral("SERVICO"), QStringLiteral("Serviço")},
                         {QStringLiteral("DIAMETRO"), QStringLiteral("Diametro")},
                         {QStringLiteral("COMPRIMENTO NOMINAL"), QStringLiteral("Compr. Nominal")},
                         {QStringLiteral("NUMERO LACRE"), QStringLiteral("Lacre")}});
  a->addWidget(Text1, 0, 0);
  a->addWidget(Command1, 0, 1);
  a->addWidget(DataGrid1, 1, 0, 1, 2);

  // Four columns of equal stretch: Frame2 takes one and Frame1 three, so spare width is shared
  // roughly one to three.
  g->addWidget(Frame2, 0, 0, 1, 1);
  g->addWidget(Frame1, 0, 1, 1, 3);
  g->addWidget(campos, 1, 0, 1, 4);
  g->addWidget(escolhas, 2, 0, 1, 4);
  g->addWidget(Frame3D2, 3, 0, 1, 2);
  // Spans rows 3 and 4 on the right half. Row 4 on the left stays free for the buttons that
  // montaescolhas adds.
  g->addWidget(Panel3D1, 3, 2, 2, 2);
  for (int i = 0; i < 4; ++i) g->setColumnStretch(i, 1);
}

// Needs the widgets montacampos made: escolhas is found by its object name, and gr and Panel3D1
// are used through their members.
void testemangueiras::montaescolhas() {
  ui::FormBuilder b(*this);
  auto* escolhas = findChild<QWidget*>(QStringLiteral("escolhas"));
  auto* g = static_cast<QGridLayout*>(escolhas->layout());
  g->setSpacing(3);
  // Makes one titled frame with a horizontal layout and places it by its index, seven to a row:
  // frame 9 lands in row 1, column 2, and frame 12 in row 1, column 5. Callers add their buttons
  // through q->layout().
  auto quadro = [&](int i, const QString& legenda) {
    QGroupBox* q = b.add(Frame3D1, i, escolhas);
    q->setTitle(legenda);
    auto* h = new QHBoxLayout(q);
    h->setContentsMargins(4, 0, 4, 0);
    g->addWidget(q, i / 7, i % 7);
    return q;
  };
  for (const ParEscolha& p : paresmangueira()) {
    QGroupBox* q = quadro(p.quadro, QString::fromUtf8(p.legenda));
    // The false option stands first where its index is the lower one.
    for (int i : {qMin(p.verdadeiro, p.falso), qMax(p.verdadeiro, p.falso)}) {
      // The frame is the parent of both buttons, and Qt makes radio buttons exclusive among
      // siblings. Under one common parent, answering a pair would clear all the others.
      QRadioButton* o = b.add(Option3D1, i, q);
      // The caption follows the index, not the position: with verdadeiro 4 and falso 3, button 3
      // comes first and shows nao, then button 4 shows sim.
      o->setText(QString::fromUtf8(i == p.verdadeiro ? p.sim : p.nao));
      q->layout()->addWidget(o);
    }
  }
  // Frames 9 and 12 hold check boxes instead of a pair, so their indexes must not also appear as a
  // quadro in paresmangueira.
  QGroupBox* novo = quadro(9, QStringLiteral("Novo Ensaio Hidr"));
  Check3D1 = b.add<QCheckBox>(QStringLiteral("Check3D1"), novo);
  Check3D1->setText(QStringLiteral("Sim"));
  Check3D2 = b.add<QCheckBox>(QStringLiteral("Check3D2"), novo);
  Check3D2->setText(QStringLiteral("Aprov"));
  novo->layout()->addWidget(Check3D1);
  novo->layout()->addWidget(Check3D2);
  QGroupBox* final = quadro(12, QStringLiteral("Resultado Final"));
  Check3D3 = b.add<QCheckBox>(QStringLiteral("Check3D3"), final);
  Check3D3->setText(QStringLiteral("Aprov"));
  final->layout()->addWidget(Check3D3);

  // The save and the portal, beside the remarks.
  auto* botoes = new QHBoxLayout;
  // Made after the choices, so Tab arrives here once the options have been passed.
  Command2 = b.add<QPushButton>(QStringLiteral("Command2"), gr);
  Command2->setText(QStringLiteral("Salvar"));
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), gr);
  CommandXPFree2->setText(QStringLiteral("Transferir p Orbelia"));
  botoes->addWidget(Command2);
  botoes->addWidget(CommandXPFree2);
  botoes->addStretch();
  // Row 4, columns 0 and 1, directly under the remarks and left of the lower half of Panel3D1.
  static_cast<QGridLayout*>(gr->layout())->addLayout(botoes, 4, 0, 1, 2, Qt::AlignTop);

  // The order's tests.
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), Panel3D1);
  // The same data2 that the label prints and table1_DblClick read after table1->moveToCurrentRow,
  // so grid and record set must stay paired.
  table1->setDataSource(data2);
  table1->setColumns({{QStringLiteral("IDENTIFICACAO"), QStringLiteral("Identificação")},
                      {QStringLiteral("SERVICO"), QStringLiteral("Serviço")},
                      {QStringLiteral("DIAMETRO"), QStringLiteral("Diametro")},
                      {QStringLiteral("COMPRIMENTO NOMINAL"), QStringLiteral("Compr. Nominal")},
                      {QStringLiteral("TIPO"), QStringLiteral("Tipo")},
                      {QStringLiteral("NUMERO LACRE"), QStringLiteral("Lacre Novo")},
                      {QStringLiteral("RESULTADO FINAL APROV"), QStringLiteral("Aprov"), 0, QString(), ui::DataGrid::yesNo}});
  auto* v = new QVBoxLayout(Panel3D1);
  v->setContentsMargins(2, 2, 2, 2);
  v->addWidget(table1);
}

// Both pickers come from one lambda and differ in grid, option array, columns and data control.
void testemangueiras::montapaineis() {
  ui::FormBuilder b(*this);
  // grade is a reference to the member pointer, so the caller's TAB3 or table4 is set inside;
  // opcoes is likewise the member array itself.
  auto painel = [&](const char* nome, const QString& legenda, ui::DataGrid*& grade, const char* nomegrade,
                    ui::ControlArray<QRadioButton>& opcoes, const QList<ui::GridColumn>& colunas, db::DataControl* dados) {
    auto* p = b.add<ui::FloatingPanel>(QString::fromLatin1(nome), this);
    p->setCaption(legenda);
    auto* v = new QVBoxLayout(p);
    auto* h = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
      // Siblings under the panel, so the two orders exclude each other within one picker and leave
      // the other picker's choice alone.
      QRadioButton* o = b.add(opcoes, i, p);
      o->setText(i == 0 ? QStringLiteral("Ordem Numérica") : QStringLiteral("Ordem Alfabética"));
      h->addWidget(o);
    }
    // Button 0 is the numeric order; the click handlers treat index 1 as the alphabetical one, so
    // the captions above must keep these positions.
    opcoes[0]->setChecked(true);
    h->addStretch();
    v->addLayout(h);
    grade = b.add<ui::DataGrid>(QString::fromLatin1(nomegrade), p);
    grade->setDataSource(dados);
    grade->setColumns(colunas);
    v->addWidget(grade);
    p->resize(720, 300);
    p->move(40, 40);
    // Starts out of sight; escolheservico and escolheordem hide the panel again once a choice is
    // made.
    p->hide();
    return p;
  };
  Panel3D7 = painel("Panel3D7", QStringLiteral("Equipamentos"), TAB3, "TAB3", Option1,
                    {{QStringLiteral("CODIGO"), QStringLiteral("Serviço")},
                     {QStringLiteral("DISCRIMINACAO"), QStringLiteral("Descrição")},
                     {QStringLiteral("TIPO"), QStringLiteral("Tipo")},
                     {QStringLiteral("CAPACIDADE"), QStringLiteral("Cap.")},
                     {QStringLiteral("UNIDADE"), QStringLiteral("Unidade")}},
                    materiais);
  panX1 = painel("panX1", QStringLiteral("Ordens"), table4, "table4", Option2,
                 {{QStringLiteral("NUMERO RETIRADA"), QStringLiteral("Ordem")},
                  {QStringLiteral("DATA ENTRADA"), QStringLiteral("Entrada"), 0, QStringLiteral("dd/mm/yyyy")},
                  {QStringLiteral("NOME DO CLIENTE"), QStringLiteral("Cliente")},
                  {QStringLiteral("DATA SAIDA"), QStringLiteral("Saida"), 0, QStringLiteral("dd/mm/yyyy")},
                  {QStringLiteral("DATA FINALIZACAO"), QStringLiteral("Finalização"), 0, QStringLiteral("dd/mm/yyyy")},
                  {QStringLiteral("DATA ENTREGA"), QStringLiteral("Entrega"), 0, QStringLiteral("dd/mm/yyyy")}},
                 data1);
}

}  // namespace workshop

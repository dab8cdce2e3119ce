// The shared widgets of the forms, each on a small form driven offscreen:
// the masked edit box, the floating panel, the list view and the selection
// a text box makes when it gains the focus, the status bar's panels, the code
// boxes' widths; and the twips conversion.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "platform/ui/form_builder.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/widgets/box_caption.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/list_view.h"
#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/text_width.h"
#include "platform/ui/widgets/twips.h"
#include "platform/ui/widgets/whole_cells.h"
#include "support/form_harness.h"
#include "support/qt_print.h"

namespace {

struct Mascara {
  const char* mask;
  const char* prompt;
  const char* typed;
  const char* text;
  const char* clip;
  bool complete;
};

// Typed as a user would, key by key: the box places each character in the
// next position the mask leaves for it and skips the literals.
TEST(MaskedEdit, TypedKeysFillThePlacesOfTheMaskAroundItsLiterals) {
  const Mascara casos[] = {
      {"##/##/####", "_", "01022024", "01/02/2024", "01022024", true},
      {"##/##/####", "_", "12", "12/__/____", "12", false},
      {"##/##/####", "*", "1203", "12/03/****", "1203", false},
      {"##.###.###/####-##", "_", "12345678000195", "12.345.678/0001-95", "12345678000195", true},
      {"(##) #####-####", "_", "11987654321", "(11) 98765-4321", "11987654321", true},
      {"#####-###", "_", "01310x100", "01310-100", "01310100", true},  // a letter has no place
      {"9999", "_", "7", "7___", "7", true},                           // "9" may be left out
      {">?\?\?-####", "_", "abc1234", "ABC-1234", "ABC1234", true},
      {"##X##\\#", "_", "1234", "12X34#", "1234", true},  // literals Qt would read as mask letters
      {"", "_", "livre 123", "livre 123", "livre 123", true},
  };
  FormHarness h;
  auto* f = new ui::FormBase(QStringLiteral("mascaras"));
  ui::FormBuilder b(*f);
  auto* caixa = b.add<ui::MaskedEdit>(QStringLiteral("M(0)"));
  caixa->setGeometry(10, 10, 200, 24);
  f->resize(240, 60);
  h.open(f);
  for (const Mascara& c : casos) {
    SCOPED_TRACE(c.mask);
    caixa->setMask(QString::fromLatin1(c.mask));
    caixa->setPromptChar(QChar::fromLatin1(c.prompt[0]));
    caixa->clear();
    caixa->setCursorPosition(0);
    h.type(QStringLiteral("M(0)"), QString::fromLatin1(c.typed));
    EXPECT_EQ(caixa->text(), QString::fromLatin1(c.text));
    EXPECT_EQ(caixa->clipText(), QString::fromLatin1(c.clip));
    EXPECT_EQ(caixa->accepts(caixa->text()), c.complete);
  }
}

TEST(MaskedEdit, TextSetFromCodeAndTheLimitOfABoxWithoutMask) {
  ui::MaskedEdit caixa;
  EXPECT_EQ(caixa.maxLength(), 64);  // a box without a mask
  caixa.setMask(QStringLiteral("##/##/####"));
  EXPECT_EQ(caixa.maxLength(), 10);
  caixa.setText(QStringLiteral("01022024"));
  EXPECT_EQ(caixa.text(), QStringLiteral("01/02/2024"));
  caixa.setText(QStringLiteral("05/06/2023"));
  EXPECT_EQ(caixa.clipText(), QStringLiteral("05062023"));
  // Whether a value fits, without touching the box.
  EXPECT_FALSE(caixa.accepts(QStringLiteral("0")));
  EXPECT_TRUE(caixa.accepts(QStringLiteral("31122024")));
  EXPECT_EQ(caixa.text(), QStringLiteral("05/06/2023"));
  caixa.setMask(QStringLiteral("9999"));
  EXPECT_TRUE(caixa.accepts(QStringLiteral("0")));

  // Without the mask again the box keeps the limit it had before one.
  ui::MaskedEdit limitada;
  limitada.setMaxLength(5);
  limitada.setMask(QStringLiteral("##-##"));
  limitada.setMask(QString());
  EXPECT_EQ(limitada.maxLength(), 5);
  limitada.setText(QStringLiteral("1234567"));
  EXPECT_EQ(limitada.text(), QStringLiteral("12345"));
  EXPECT_TRUE(limitada.accepts(QStringLiteral("qualquer coisa")));
}

// A form with a floating panel over it, as the forms show their panels.
class ComPainel : public ui::FormBase {
 public:
  ui::FloatingPanel* pn;
  QLineEdit* Text1;
  QLabel* rotulo;
  int fechado = 0;

  ComPainel() : ui::FormBase(QStringLiteral("compainel")) {
    ui::FormBuilder b(*this);
    pn = b.add<ui::FloatingPanel>(QStringLiteral("pn"));
    pn->setCaption(QStringLiteral("Pesquisa Avançada"));
    pn->setGeometry(20, 20, 300, 160);
    Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), pn);
    (new QVBoxLayout(pn))->addWidget(Text1);
    rotulo = b.add<QLabel>(QStringLiteral("Label1"), pn);
    rotulo->move(8, 0);  // placed by position at the top of the panel's area
    connect(pn, &ui::FloatingPanel::closed, this, [this] { ++fechado; });
    resize(360, 220);
  }
};

// Code boxes beside other controls: in a grid's cell, in a row with a
// caption after it, in a form layout's field, and one placed by hand.
void codeBoxes(QWidget& w) {
  auto* grade = new QGridLayout(&w);
  const auto caixa = [&](const char* nome, int limite) {
    auto* e = new QLineEdit(&w);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(limite);
    return e;
  };
  grade->addWidget(caixa("codigo", 3), 0, 0);
  grade->addWidget(caixa("nome", 40), 0, 1);
  grade->addWidget(caixa("fantasia", 40), 1, 0);
  auto* linha = new QHBoxLayout;
  linha->addWidget(caixa("uf", 2), 1);
  auto* cidade = new QLabel(QStringLiteral("Cidade"), &w);
  cidade->setObjectName(QStringLiteral("cidade"));
  linha->addWidget(cidade);
  grade->addLayout(linha, 1, 1);
  auto* campos = new QFormLayout;
  campos->addRow(QStringLiteral("Série"), caixa("serie", 1));
  grade->addLayout(campos, 2, 0, 1, 2);
  grade->setRowStretch(3, 1);
  caixa("solta", 5)->setGeometry(10, 200, 300, 24);
}

class ComCodigos : public ui::FormBase {
 public:
  ComCodigos() : ui::FormBase(QStringLiteral("comcodigos")) { codeBoxes(*this); }
};

// Every form's code boxes, as it loads: each no wider than its code, at
// the leading edge of the place it had, the form's size and its other
// controls where the same controls stand on a plain window at the same
// size, maximised or not; a box whose maximum length grows past a code's
// takes its whole place again.
TEST(CodeBoxes, NarrowInTheirPlacesAndMoveNothingElse) {
  FormHarness h;
  QWidget simples;
  codeBoxes(simples);
  auto* f = new ComCodigos;
  EXPECT_EQ(f->sizeHint(), simples.sizeHint());
  EXPECT_EQ(f->minimumSizeHint(), simples.minimumSizeHint());
  h.open(f);
  const auto igual = [&](QLineEdit& em) { return simples.findChild<QLineEdit*>(em.objectName()); };
  for (const QSize tamanho : {simples.sizeHint().expandedTo(QSize(360, 240)), QSize(1200, 700)}) {
    SCOPED_TRACE(tamanho.width());
    f->resize(tamanho);
    simples.resize(tamanho);
    simples.show();
    h.settle();
    for (QWidget* w : f->findChildren<QWidget*>()) {
      QWidget* gemeo = simples.findChild<QWidget*>(w->objectName());
      if (!gemeo || w->objectName().isEmpty()) continue;
      auto* e = qobject_cast<QLineEdit*>(w);
      if (!e || e->maxLength() > ui::CodeLength) {
        EXPECT_EQ(w->geometry(), gemeo->geometry()) << w->objectName().toStdString();
        continue;
      }
      const int largura = ui::boxWidthForChars(*e, std::max(ui::CodeWidthTimes * e->maxLength(), ui::CodeRoomChars));
      EXPECT_EQ(e->width(), std::min(largura, gemeo->width())) << w->objectName().toStdString();
      EXPECT_EQ(e->pos(), gemeo->pos()) << w->objectName().toStdString();
      EXPECT_EQ(e->height(), gemeo->height()) << w->objectName().toStdString();
    }
  }
  for (const char* nome : {"codigo", "uf", "serie", "solta"}) {
    auto* e = f->findChild<QLineEdit*>(QString::fromLatin1(nome));
    e->setMaxLength(30);
    igual(*e)->setMaxLength(30);
    ui::keepCodeBoxesNarrow(*f);
    f->layout()->invalidate();
    h.settle();
    EXPECT_EQ(e->geometry(), igual(*e)->geometry()) << nome;
  }
}

// The texts a number box takes, and the amounts an amount box shows for
// them: the Brazilian way and a program's, whatever a form puts in.
TEST(NumberBoxes, ReadTheBraziliansAndTheProgramsNumbersAndShowAmounts) {
  const struct {
    const char* texto;
    bool numero;
    const char* mostra;  // the amount box's text
  } casos[] = {
      {"", true, "0,00"},
      {"  ", true, "0,00"},
      {"0", true, "0,00"},
      {"15", true, "15,00"},
      {"12,5", true, "12,50"},
      {"1.234,5", true, "1.234,50"},
      {"1.234", true, "1.234,00"},
      {"12.5", true, "12,50"},
      {"0.125", true, "0,1250"},
      {"-3", true, "-3,00"},
      {"10,", true, "10,00"},
      {",5", true, "0,50"},
      {"11,1115", true, "11,1115"},
      {"1.000.000", true, "1.000.000,00"},
      {"abc", false, "abc"},
      {"31/12/2027", false, "31/12/2027"},
      {"R$ 5,00", false, "R$ 5,00"},
      {"1,2,3", false, "1,2,3"},
      {",", false, ","},
      {"-", false, "-"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    const QString t = QString::fromUtf8(c.texto);
    EXPECT_EQ(ui::readsAsNumber(t), c.numero);
    EXPECT_EQ(ui::amountText(t), QString::fromUtf8(c.mostra));
  }
}

// A box declared an amount shows what code puts in it as an amount, and
// what its user types once left; a text no number is told at the exit,
// kept with the focus, and the box's exit handler does not run.
TEST(NumberBoxes, AnAmountBoxShowsAmountsAndANumberBoxRefusesTextAtItsExit) {
  FormHarness h;
  auto* form = new ui::FormBase(QStringLiteral("caixas"));
  ui::FormBuilder b(*form);
  auto* layout = new QFormLayout(form);
  auto* valor = b.add<QLineEdit>(QStringLiteral("valor"));
  auto* quantidade = b.add<QLineEdit>(QStringLiteral("quantidade"));
  auto* outra = b.add<QLineEdit>(QStringLiteral("outra"));
  layout->addRow(QStringLiteral("Desconto:"), valor);
  layout->addRow(QStringLiteral("Quant.:"), quantidade);
  layout->addRow(QStringLiteral("Obs.:"), outra);
  ui::setNumberBox(*valor, ui::NumberBox::Amount);
  ui::setNumberBox(*quantidade);
  int saidas = 0;
  b.onLostFocus(valor, [&] { ++saidas; });
  b.onLostFocus(quantidade, [&] { ++saidas; });
  h.open(form);
  outra->setFocus();
  h.settle();
  EXPECT_EQ(valor->text(), QStringLiteral("0,00"));
  valor->setText(QStringLiteral("7"));
  EXPECT_EQ(valor->text(), QStringLiteral("7,00"));
  quantidade->setText(QStringLiteral("7"));
  EXPECT_EQ(quantidade->text(), QStringLiteral("7"));
  // Typed: as typed while in the box, an amount once left.
  valor->setFocus();
  h.settle();
  valor->clear();
  h.type(QStringLiteral("valor"), QStringLiteral("1234,5"));
  EXPECT_EQ(valor->text(), QStringLiteral("1234,5"));
  const int digitadas = saidas;
  h.leave();
  EXPECT_EQ(valor->text(), QStringLiteral("1.234,50"));
  EXPECT_EQ(saidas, digitadas + 1);
  // A text no number, in either box: told by its caption, kept, no exit run.
  for (QLineEdit* e : {valor, quantidade}) {
    SCOPED_TRACE(e->objectName().toStdString());
    const QString legenda = e == valor ? QStringLiteral("Desconto") : QStringLiteral("Quant");
    e->setFocus();
    h.settle();
    e->setText(QStringLiteral("31/12/2027"));
    const int antes = saidas;
    h.dialogs().expectMessage(
        QStringLiteral("O campo ") + legenda +
        QStringLiteral(" aceita somente números: \"31/12/2027\" não é um número. Corrija-o para continuar."));
    h.leave();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(e->text(), QStringLiteral("31/12/2027"));
    EXPECT_EQ(h.focusedName(), e->objectName());
    EXPECT_EQ(saidas, antes);
    // Left again untouched, it is looked at again; corrected, it goes.
    h.dialogs().expectMessage(QStringLiteral("aceita somente números"), ui::ScriptedDialogs::Contains);
    h.leave();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(saidas, antes);
    e->setText(QStringLiteral("3"));
    h.leave();
    EXPECT_EQ(saidas, antes + 1);
    EXPECT_NE(h.focusedName(), e->objectName());
  }
  EXPECT_EQ(valor->text(), QStringLiteral("3,00"));
  // An amount beyond what an amount column holds is told as it is left, and kept.
  valor->setFocus();
  h.settle();
  const QString enorme(32, u'9');
  valor->setText(enorme);
  h.dialogs().expectMessage(QStringLiteral("O campo Desconto aceita valores até 922.337.203.685.477,5807: \"") + enorme +
                            QStringLiteral("\" é grande demais. Corrija-o para continuar."));
  h.leave();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(valor->text(), enorme);
  EXPECT_EQ(h.focusedName(), QStringLiteral("valor"));
  valor->setText(QStringLiteral("922.337.203.685.477,59"));  // just over
  h.dialogs().expectMessage(QStringLiteral("é grande demais"), ui::ScriptedDialogs::Contains);
  h.leave();
  valor->setText(QStringLiteral("922.337.203.685.477,5"));
  h.leave();
  EXPECT_EQ(valor->text(), QStringLiteral("922.337.203.685.477,50"));
  // A minus where the amount may not be negative is told.
  h.dialogs().expectMessage(QStringLiteral("O campo Desconto não aceita valor negativo: o sinal de menos não foi digitado."));
  ui::tellNoNegative(*valor);
  // A box with no caption of its own is named by the label at its left.
  EXPECT_EQ(ui::captionOf(*quantidade), QStringLiteral("Quant"));
}

// A number box declared by its column's type takes what the column holds,
// to its edge, and tells in words a number beyond it as it is left.
TEST(NumberBoxes, ANumberBoxTakesWhatItsColumnHolds) {
  struct Caso {
    db::ColumnType coluna;
    const char* texto;
    const char* recusa;  // "" where taken
  };
  const Caso casos[] = {
      {db::ColumnType::Int16, "32.767", ""},
      {db::ColumnType::Int16, "32768",
       "O campo Quant aceita valores até 32.767: \"32768\" é grande demais. Corrija-o para continuar."},
      {db::ColumnType::Int16, "-32.768", ""},
      {db::ColumnType::Int16, "-32769",
       "O campo Quant aceita valores a partir de -32.768: \"-32769\" é pequeno demais. Corrija-o para continuar."},
      {db::ColumnType::Int32, "2147483647", ""},
      {db::ColumnType::Int32, "2.147.483.648", "aceita valores até 2.147.483.647"},
      {db::ColumnType::Int64, "99999999999999999999", "é grande demais"},
      {db::ColumnType::Double, "123456789012345678901234567890,5", ""},
      {db::ColumnType::Double, nullptr, "é grande demais"},  // a 1 and 309 zeros
  };
  FormHarness h;
  auto* form = new ui::FormBase(QStringLiteral("caixas"));
  ui::FormBuilder b(*form);
  auto* layout = new QFormLayout(form);
  auto* quantidade = b.add<QLineEdit>(QStringLiteral("quantidade"));
  auto* outra = b.add<QLineEdit>(QStringLiteral("outra"));
  layout->addRow(QStringLiteral("Quant.:"), quantidade);
  layout->addRow(QStringLiteral("Obs.:"), outra);
  ui::setNumberBox(*quantidade, db::ColumnType::Int16);  // declared as the form is made: its exit is watched
  h.open(form);
  for (const Caso& c : casos) {
    const QString texto = c.texto ? QString::fromUtf8(c.texto) : QStringLiteral("1") + QString(309, u'0');
    SCOPED_TRACE(texto.left(40).toStdString());
    ui::setNumberBox(*quantidade, c.coluna);
    quantidade->setFocus();
    h.settle();
    quantidade->setText(texto);
    if (*c.recusa) h.dialogs().expectMessage(QString::fromUtf8(c.recusa), ui::ScriptedDialogs::Contains);
    h.leave();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(quantidade->text(), texto);
    EXPECT_EQ(h.focusedName() == QLatin1String("quantidade"), *c.recusa != 0);
  }
  // The money column makes an amount box.
  ui::setNumberBox(*outra, db::ColumnType::Money);
  EXPECT_EQ(ui::numberBoxOf(*outra), ui::NumberBox::Amount);
}

TEST(FloatingPanel, TheCloseBoxHidesThePanelAndTellsTheForm) {
  FormHarness h;
  auto* f = new ComPainel;
  h.open(f);
  ASSERT_TRUE(f->pn->isVisible());
  EXPECT_EQ(f->pn->caption(), QStringLiteral("Pesquisa Avançada"));
  QTest::mouseClick(f->pn->closeBox(), Qt::LeftButton);
  h.settle();
  EXPECT_FALSE(f->pn->isVisible());
  EXPECT_EQ(f->fechado, 1);
  // Shown again by a handler, it works as before.
  f->pn->show();
  f->pn->raise();
  QTest::mouseClick(f->pn->closeBox(), Qt::LeftButton);
  EXPECT_FALSE(f->pn->isVisible());
  EXPECT_EQ(f->fechado, 2);
}

TEST(FloatingPanel, ControlsStayBelowTheCaptionWithOrWithoutTheBorder) {
  FormHarness h;
  auto* f = new ComPainel;
  h.open(f);
  for (const QFrame::Shape borda : {QFrame::Box, QFrame::NoFrame}) {
    SCOPED_TRACE(int(borda));
    f->pn->setFrameShape(borda);
    f->pn->resize(300, 161);
    f->pn->resize(300, 160);
    h.settle();
    const QRect faixa = f->pn->closeBox()->parentWidget()->geometry();
    EXPECT_GE(f->Text1->geometry().top(), faixa.bottom());
    EXPECT_GE(f->pn->contentsRect().top(), faixa.bottom());
    EXPECT_TRUE(f->pn->rect().contains(f->pn->closeBox()->mapTo(f->pn, f->pn->closeBox()->rect().bottomRight())));
  }
}

TEST(FloatingPanel, ShowsAtLeastAsLargeAsItsContentsNeed) {
  FormHarness h;
  auto* f = new ComPainel;
  f->pn->hide();
  f->pn->resize(40, 30);  // a size made for a smaller font
  h.open(f);
  f->pn->show();
  h.settle();
  EXPECT_GE(f->pn->width(), f->pn->minimumSizeHint().width());
  EXPECT_GE(f->pn->height(), f->pn->minimumSizeHint().height());
  EXPECT_GE(f->Text1->height(), f->Text1->minimumSizeHint().height());
  // Its caption and close box fit too, with contents narrower than they are.
  f->pn->hide();
  f->pn->setCaption(QStringLiteral("Controle de Estoque e Pedidos dos Postos"));
  f->pn->resize(40, 30);
  f->pn->show();
  EXPECT_GE(f->pn->width(), f->pn->fontMetrics().horizontalAdvance(QStringLiteral("Controle de Estoque e Pedidos dos Postos")) +
                                f->pn->closeBox()->width());
  // A panel larger than that keeps its size.
  f->pn->hide();
  f->pn->setCaption(QStringLiteral("Pesquisa Avançada"));
  f->pn->resize(300, 160);
  f->pn->show();
  EXPECT_EQ(f->pn->size(), QSize(300, 160));
}

// Shown past its form's edge, or its form shrinking under it, a panel moves
// back inside as far as its size allows; one inside stays where it is.
TEST(FloatingPanel, StaysInsideTheFormItShowsOver) {
  FormHarness h;
  auto* f = new ComPainel;
  h.open(f);
  const struct {
    const char* caso;
    QPoint lugar;  // where the form puts it, the form 360x220 and the panel 300x160
    QSize form;    // the form's size once it is shown
    QPoint fica;   // where it stands then
  } casos[] = {
      {"inside", {20, 20}, {360, 220}, {20, 20}},
      {"past the bottom", {20, 150}, {360, 220}, {20, 60}},
      {"past the right", {200, 10}, {360, 220}, {60, 10}},
      {"on a form that shrinks", {20, 50}, {340, 180}, {20, 20}},
      {"on a form smaller than it", {20, 50}, {200, 100}, {0, 0}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    f->pn->hide();
    f->resize(360, 220);
    f->pn->setGeometry(QRect(c.lugar, QSize(300, 160)));
    f->pn->show();
    f->resize(c.form);
    h.settle();
    EXPECT_EQ(f->pn->pos(), c.fica);
    EXPECT_EQ(f->pn->size(), QSize(300, 160));
  }
  // A hidden panel is left where the form put it until it shows.
  f->pn->hide();
  f->resize(360, 220);
  f->pn->move(20, 50);
  f->resize(340, 180);
  h.settle();
  EXPECT_EQ(f->pn->pos(), QPoint(20, 50));
}

// A form with a list view, wired through the builder as the forms wire theirs.
class ComLista : public ui::FormBase {
 public:
  ui::ListView* ListView1;
  QStringList cliques;
  int duplos = 0;
  QList<Qt::MouseButton> botoes;

  ComLista() : ui::FormBase(QStringLiteral("comlista")) {
    ui::FormBuilder b(*this);
    ListView1 = b.add<ui::ListView>(QStringLiteral("ListView1"));
    ListView1->setGeometry(10, 10, 400, 240);
    ListView1->setColumns({{QStringLiteral("Arquivo"), 150}, {QStringLiteral("Tamanho")}, {QStringLiteral("Data")}});
    QPixmap figura(32, 32);
    figura.fill(Qt::blue);
    ListView1->setImages({{QStringLiteral("a"), QIcon(figura)}});
    b.onClick(ListView1,
              [this] { cliques << (ListView1->currentItem() ? ListView1->currentItem()->text(0) : QStringLiteral("nenhum")); });
    b.onDblClick(ListView1, [this] { ++duplos; });
    connect(ListView1, &ui::ListView::mouseDown, this, [this](Qt::MouseButton botao, const QPoint&) { botoes << botao; });
    resize(420, 260);
  }
};

TEST(ListView, ItemsCarryTheirSubItemsKeysPicturesAndTicks) {
  ComLista f;
  ui::ListView& l = *f.ListView1;
  EXPECT_EQ(l.headerItem()->text(2), QStringLiteral("Data"));
  EXPECT_EQ(l.columnWidth(0), 150);
  l.addItem(QStringLiteral("proposta.doc"), {QStringLiteral("1.024,00"), QStringLiteral("01/02/2024 10:00:00")},
            QStringLiteral("A1"), QStringLiteral("a"));
  l.setCheckboxes(true);  // the items there are get a box too
  l.addItem(QStringLiteral("planilha.xls"), {QStringLiteral("2.048,00")}, QStringLiteral("A2"));
  l.addItem(QStringLiteral("contrato.doc"), {}, QStringLiteral("A3"), QStringLiteral("sem figura"));
  ASSERT_EQ(l.count(), 3);
  EXPECT_EQ(l.item(0)->text(1), QStringLiteral("1.024,00"));
  EXPECT_EQ(l.item(0)->text(2), QStringLiteral("01/02/2024 10:00:00"));
  EXPECT_EQ(l.item(1)->text(2), QString());
  EXPECT_EQ(l.findKey(QStringLiteral("A2")), l.item(1));
  EXPECT_EQ(l.findKey(QStringLiteral("A9")), nullptr);
  EXPECT_EQ(ui::ListView::iconKeyOf(l.item(0)), QStringLiteral("a"));
  EXPECT_FALSE(l.item(0)->icon(0).isNull());
  EXPECT_TRUE(l.item(2)->icon(0).isNull());  // a key the image list lacks
  EXPECT_TRUE(l.checkedItems().isEmpty());
  l.item(2)->setCheckState(0, Qt::Checked);
  l.item(0)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(l.checkedItems(), (QList<QTreeWidgetItem*>{l.item(0), l.item(2)}));  // list order
  EXPECT_EQ(l.editTriggers(), QAbstractItemView::NoEditTriggers);                // names are not edited
  l.setCheckboxes(false);
  EXPECT_TRUE(l.checkedItems().isEmpty());
  EXPECT_TRUE(l.item(0)->data(0, Qt::CheckStateRole).isNull());
}

TEST(ListView, ClicksReachTheFormInTheReportAndInTheIconViews) {
  FormHarness h;
  auto* f = new ComLista;
  h.open(f);
  ui::ListView& l = *f->ListView1;
  l.addItem(QStringLiteral("primeiro"), {}, QStringLiteral("A1"), QStringLiteral("a"));
  l.addItem(QStringLiteral("segundo"), {}, QStringLiteral("A2"), QStringLiteral("a"));
  h.settle();

  QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, l.visualItemRect(l.item(1)).center());
  h.settle();
  EXPECT_EQ(f->cliques, QStringList{QStringLiteral("segundo")});

  for (const ui::ListView::View vista : {ui::ListView::View::Icon, ui::ListView::View::List}) {
    SCOPED_TRACE(int(vista));
    f->cliques.clear();
    f->botoes.clear();
    const int duplos = f->duplos;
    l.setView(vista);
    h.settle();
    auto* icones = l.findChild<QListView*>();
    ASSERT_TRUE(icones && icones->isVisible());
    EXPECT_EQ(l.view(), vista);
    const QPoint primeiro = icones->visualRect(icones->model()->index(0, 0)).center();
    QTest::mouseClick(icones->viewport(), Qt::LeftButton, {}, primeiro);
    h.settle();
    EXPECT_EQ(f->cliques, QStringList{QStringLiteral("primeiro")});  // the current item is the one clicked
    QTest::mouseDClick(icones->viewport(), Qt::LeftButton, {}, primeiro);
    h.settle();
    EXPECT_EQ(f->duplos, duplos + 1);
    QTest::mousePress(icones->viewport(), Qt::RightButton, {}, primeiro);
    QTest::mouseRelease(icones->viewport(), Qt::RightButton, {}, primeiro);
    EXPECT_TRUE(f->botoes.contains(Qt::RightButton));
  }
  l.setView(ui::ListView::View::Report);
  h.settle();
  EXPECT_FALSE(l.findChild<QListView*>()->isVisible());
}

// Boxes that select on gaining the focus, each in its own way.
class Selecao : public ui::FormBase {
 public:
  QLineEdit* limitada;
  QLineEdit* livre;
  QLineEdit* inteira;
  QLineEdit* outra;
  QPlainTextEdit* linhas;

  Selecao() : ui::FormBase(QStringLiteral("selecao")) {
    ui::FormBuilder b(*this);
    auto caixa = [&](const char* nome, int y, ui::FocusSelection como) {
      QLineEdit* e = b.add<QLineEdit>(QString::fromLatin1(nome));
      e->setGeometry(10, y, 150, 24);
      e->setText(QStringLiteral("texto dado"));
      b.onGotFocus(e, [e, como] { ui::selectOnFocus(e, como); });
      return e;
    };
    limitada = caixa("limitada", 10, ui::FocusSelection::UpToMaxLength);
    limitada->setMaxLength(20);
    livre = caixa("livre", 40, ui::FocusSelection::UpToMaxLength);
    inteira = caixa("inteira", 70, ui::FocusSelection::WholeText);
    outra = b.add<QLineEdit>(QStringLiteral("outra"));
    outra->setGeometry(10, 100, 150, 24);
    linhas = b.add<QPlainTextEdit>(QStringLiteral("linhas"));
    linhas->setGeometry(10, 130, 150, 60);
    linhas->setPlainText(QStringLiteral("texto dado\nem linhas"));
    b.onGotFocus(linhas, [this] { ui::selectOnFocus(linhas); });
    resize(200, 200);
  }
};

// A grid's and a list's columns, each narrower than its values: a value of
// up to twenty characters (a CNPJ, a title's code) widens its column, as
// the rows come and as they change; a longer one (an access key) keeps
// the column, and shows whole in its tip and in a copy of the cell.
TEST(WholeCells, ShortValuesWidenTheirColumnsAndLongOnesShowInTheirTipAndCopy) {
  const QString cnpj = QStringLiteral("11.222.333/0001-81");
  const QString chave = QStringLiteral("35240311222333000181550010000000011000000010");
  QWidget janela;
  janela.resize(600, 300);
  ui::DataGrid grade(&janela);
  grade.setGeometry(0, 0, 600, 150);
  grade.setColumns({{QStringLiteral("cnpj"), QStringLiteral("CNPJ"), 40}, {QStringLiteral("chave"), QStringLiteral("Chave"), 120},
                    {QStringLiteral("codigo"), QStringLiteral("lanç"), 30}});
  grade.setDataSource(ui::GridRows{{QStringLiteral("cnpj"), QStringLiteral("chave")}, {{cnpj, chave}}});
  ui::ListView lista(&janela);
  lista.setGeometry(0, 150, 600, 150);
  lista.setColumns({{QStringLiteral("CNPJ"), 40}, {QStringLiteral("Chave"), 120}, {QStringLiteral("Codigo"), 30}, {QString()}});
  lista.addItem(cnpj, {chave});
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  for (QAbstractItemView* v : std::initializer_list<QAbstractItemView*>{&grade, &lista}) {
    SCOPED_TRACE(v->metaObject()->className());
    const QModelIndex curto = v->model()->index(0, 0), longo = v->model()->index(0, 1);
    EXPECT_FALSE(ui::cellIsCut(*v, curto));
    ASSERT_TRUE(ui::cellIsCut(*v, longo));
    EXPECT_EQ(v->visualRect(longo).width(), 120 - (v == &grade ? 1 : 0));  // the column as it was given
    QHelpEvent repousa(QEvent::ToolTip, v->visualRect(longo).center(), v->viewport()->mapToGlobal(v->visualRect(longo).center()));
    QCoreApplication::sendEvent(v->viewport(), &repousa);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), chave);
    QToolTip::hideText();
    v->setCurrentIndex(longo);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(v, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), chave);
  }
  // Values that come later: the grid's rows given again, a list item's text set.
  grade.setDataSource(ui::GridRows{{QStringLiteral("cnpj"), QStringLiteral("chave"), QStringLiteral("codigo")},
                                   {{cnpj, chave, QStringLiteral("000000001/2")}}});
  EXPECT_FALSE(ui::cellIsCut(grade, grade.model()->index(0, 2)));
  lista.item(0)->setText(2, QStringLiteral("000000001/2"));
  EXPECT_FALSE(ui::cellIsCut(lista, lista.model()->index(0, 2)));
  // The same values and headings in a larger font are measured in it, and
  // so are the rows a scroll brings into view.
  grade.setColumns({{QStringLiteral("cnpj"), QStringLiteral("CNPJ"), 40}, {QStringLiteral("chave"), QStringLiteral("Chave"), 120},
                    {QStringLiteral("codigo"), QStringLiteral("lançamento")}, {QStringLiteral("cnpj"), QStringLiteral("CNPJ"), 40}});
  QFont maior = grade.font();
  maior.setPointSizeF(maior.pointSizeF() * 2);
  grade.setFont(maior);
  QList<QVariantList> muitas;
  for (int i = 0; i < 40; ++i) muitas.push_back({cnpj, chave, i < 39 ? QStringLiteral("1") : QStringLiteral("000000001/2000")});
  grade.setDataSource(ui::GridRows{{QStringLiteral("cnpj"), QStringLiteral("chave"), QStringLiteral("codigo")}, muitas});
  EXPECT_FALSE(ui::cellIsCut(grade, grade.model()->index(0, 0)));
  EXPECT_FALSE(ui::cellIsCut(grade, grade.model()->index(0, 2)));
  EXPECT_GE(grade.columnWidth(2), grade.horizontalHeader()->sectionSizeHint(2));
  // A column given a longer heading shows it whole.
  grade.setColumns({{QStringLiteral("cnpj"), QStringLiteral("CNPJ"), 40}, {QStringLiteral("chave"), QStringLiteral("Chave"), 120},
                    {QStringLiteral("codigo"), QStringLiteral("lançamento do título a receber")},
                    {QStringLiteral("cnpj"), QStringLiteral("CNPJ"), 40}});
  EXPECT_GE(grade.columnWidth(2), grade.horizontalHeader()->sectionSizeHint(2));
  grade.scrollToBottom();
  EXPECT_FALSE(ui::cellIsCut(grade, grade.model()->index(39, 2)));
}

TEST(SelectOnFocus, AClickIntoTheBoxLeavesItsTextSelectedAsItsKindSays) {
  FormHarness h;
  auto* f = new Selecao;
  h.open(f);
  const struct {
    QLineEdit* caixa;
    QString selecionado;
    int cursor;
  } casos[] = {
      {f->limitada, QStringLiteral("texto dado"), 10},
      {f->livre, QString(), 0},  // no limit of its own: nothing selected, the caret at the start
      {f->inteira, QStringLiteral("texto dado"), 10},
  };
  for (const auto& [caixa, selecionado, cursor] : casos) {
    SCOPED_TRACE(caixa->objectName().toStdString());
    f->outra->setFocus(Qt::MouseFocusReason);
    h.settle();
    QTest::mouseClick(caixa, Qt::LeftButton, {}, caixa->rect().center());
    h.settle();
    EXPECT_EQ(caixa->selectedText(), selecionado);
    EXPECT_EQ(caixa->cursorPosition(), cursor);
  }
  // A box of many lines: its whole text, every line.
  f->outra->setFocus(Qt::MouseFocusReason);
  h.settle();
  QTest::mouseClick(f->linhas->viewport(), Qt::LeftButton, {}, f->linhas->viewport()->rect().center());
  h.settle();
  EXPECT_EQ(f->linhas->textCursor().selectedText(), QStringLiteral("texto dado\u2029em linhas"));
}

// Keys typed with the one that brought the focus, before the focus has
// settled, replace the text given and stay as typed.
TEST(SelectOnFocus, KeysTypedAheadOfTheSettledFocusReplaceTheTextAndStay) {
  FormHarness h;
  auto* f = new Selecao;
  h.open(f);
  for (QLineEdit* caixa : {f->limitada, f->inteira}) {
    SCOPED_TRACE(caixa->objectName().toStdString());
    f->outra->setFocus(Qt::MouseFocusReason);
    h.settle();
    caixa->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(caixa, QStringLiteral("20"));
    h.settle();
    QTest::keyClicks(caixa, QStringLiteral("06"));
    EXPECT_EQ(caixa->text(), QStringLiteral("2006"));
  }
}

// A text wider than its panel shows cut short, and never widens the window.
TEST(StatusBarPanels, APanelShowsWhatFitsOfItsTextAndKeepsTheWhole) {
  FormHarness h;
  QWidget janela;
  auto* layout = new QVBoxLayout(&janela);
  auto* barra = new ui::StatusBarPanels(&janela, 2);
  layout->addStretch();
  layout->addWidget(barra);
  janela.resize(400, 100);
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  auto* painel = barra->findChild<QLabel*>(QStringLiteral("Panel1"));
  ASSERT_NE(painel, nullptr);
  const QString longa = QStringLiteral("Comissões calculadas para o vendedor ").repeated(12);
  const struct {
    QString texto;
    bool inteiro;  // shown whole
  } casos[] = {{QStringLiteral("Pronto"), true}, {longa, false}, {QString(), true}, {QStringLiteral("Gravado"), true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto.left(20).toStdString());
    barra->setPanelText(1, c.texto);
    h.settle();
    EXPECT_EQ(janela.width(), 400);
    EXPECT_EQ(barra->panelText(1), c.texto);
    EXPECT_LE(painel->fontMetrics().horizontalAdvance(painel->text()), painel->contentsRect().width());
    if (c.inteiro) {
      EXPECT_EQ(painel->text(), c.texto);
    } else {
      EXPECT_TRUE(painel->text().endsWith(QChar(0x2026))) << painel->text().toStdString();
      EXPECT_TRUE(c.texto.startsWith(painel->text().chopped(1)));
      EXPECT_EQ(painel->toolTip(), c.texto);
    }
  }
  // A wider window shows more of the text.
  barra->setPanelText(1, longa);
  const qsizetype antes = painel->text().size();
  janela.resize(700, 100);
  h.settle();
  EXPECT_GT(painel->text().size(), antes);
}

TEST(Twips, PixelsTurnIntoTwipsAndBackToTheSamePixels) {
  for (int pixels : {0, 1, 200, 1024}) EXPECT_EQ(ui::twips(ui::twipsOfPixels(pixels)), pixels) << pixels;
  // Twips between two pixels fall to the lower one.
  const std::pair<int, int> casos[] = {{3000, 200}, {3014, 200}, {3015, 201}, {14, 0}};
  for (const auto& [t, pixels] : casos) EXPECT_EQ(ui::twips(t), pixels) << t;
  EXPECT_EQ(ui::twipsOfPixels(201), 3015);
}

}  // namespace

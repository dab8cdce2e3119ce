// The checks that guard the forms' layout: each fault a user would see is
// found and told precisely, and a form without faults passes.
#include "layout/layout_faults.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cctype>
#include <functional>
#include <memory>

#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "support/qt_print.h"

namespace {

// A form of 400x300 with what the case puts on it, shown and laid out.
struct Form {
  // Owns the form, and through Qt's parent links everything put on it.
  std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
  Form() {
    // Every expected path starts with this name.
    root->setObjectName(QStringLiteral("ficha"));
    root->resize(400, 300);
  }
  // Geometry is settled only after the form has been exposed and its events handled, so this comes
  // before the checks. ADD_FAILURE is used because the ASSERT macros cannot stand in a function
  // that returns a value. The cell check is not part of this result.
  QStringList faults() {
    root->show();
    if (!QTest::qWaitForWindowExposed(root.get())) ADD_FAILURE() << "the form was not shown";
    QCoreApplication::processEvents();
    return layoutcheck::widgetFaults(*root) + layoutcheck::codeBoxFaults(*root);
  }
};

// The parent owns the new widget; the pointer returned is for setting it up further. Widgets are
// put on before the form is shown and so appear together with it.
template <class W>
W* put(QWidget* parent, const char* name, const QRect& g) {
  auto* w = new W(parent);
  w->setObjectName(QString::fromLatin1(name));
  w->setGeometry(g);
  return w;
}

// One row of the table below. The fault's text also becomes the test's name, so it must stay
// unique once its spaces are dropped.
struct Case {
  const char* fault;
  std::function<void(QWidget&)> build;
  const char* expected;  // the fault's line, or a part of it
};

// Where the measure follows from geometry alone, the expected line is given in full. Where it
// depends on the font and style of the machine, the text stops before the numbers, or names only
// the part that is sure.
const Case cases[] = {
    {"a child past its parent's edges", [](QWidget& f) { put<QWidget>(&f, "Picture1", QRect(380, 290, 50, 20)); },
     "ficha > Picture1: lies outside ficha (50x20 at 380,290 in 400x300): 30 px past the right edge, 10 px below the bottom"},
    {"a widget under a later sibling",
     [](QWidget& f) {
       // The button spans x 10 to 109 and y 10 to 34, the box starts at 50,20: they share 60x15
       // px, which begin 40,10 from the button's corner. The box is made second and so lies on
       // top.
       put<QPushButton>(&f, "Command1", QRect(10, 10, 100, 25))->setText(QStringLiteral("Ok"));
       put<QLineEdit>(&f, "t(0)", QRect(50, 20, 200, 25));
     },
     "ficha > Command1: is covered by t(0) over 60x15 px at 40,10"},
    {"a button narrower than its caption",
     [](QWidget& f) { put<QPushButton>(&f, "Command1", QRect(10, 10, 30, 25))->setText(QStringLiteral("&Salvar e Sair")); },
     "ficha > Command1: caption \"Salvar e Sair\" needs"},
    {"a check box narrower than its caption",
     [](QWidget& f) { put<QCheckBox>(&f, "Check3", QRect(10, 10, 60, 20))->setText(QStringLiteral("Cliente Só Consulta")); },
     "ficha > Check3: caption \"Cliente Só Consulta\" needs"},
    {"a radio button lower than its text",
     [](QWidget& f) { put<QRadioButton>(&f, "Rad(0)", QRect(10, 10, 300, 3))->setText(QStringLiteral("1 - Simples Nacional")); },
     "px too low"},
    {"a label narrower than its caption",
     [](QWidget& f) {
       put<QLabel>(&f, "Label1", QRect(10, 10, 40, 20))->setText(QStringLiteral("Informação a ser Pesquisada:"));
     },
     "ficha > Label1: caption \"Informação a ser Pesquisada:\" needs"},
    {"a wrapped label lower than its lines",
     [](QWidget& f) {
       // The caption has 70 characters and is cut in the message, so only its beginning is
       // expected.
       auto* l = put<QLabel>(&f, "Label2", QRect(10, 10, 120, 20));
       l->setWordWrap(true);
       l->setText(QStringLiteral("Esta pesquisa pode levar algum tempo conforme a quantidade de clientes"));
     },
     "ficha > Label2: caption \"Esta pesquisa pode levar"},
    {"a group box narrower than its title",
     [](QWidget& f) {
       put<QGroupBox>(&f, "Frame1", QRect(10, 10, 60, 60))->setTitle(QStringLiteral("Código de Regime Tributário"));
     },
     "ficha > Frame1: caption \"Código de Regime Tributário\" needs"},
    {"an option group lower than its options",
     [](QWidget& f) {
       // The group keeps the 40 px it is given although its layout needs room for three options,
       // so the fault is told for the group and not for each option.
       auto* g = put<QGroupBox>(&f, "Frame2", QRect(10, 10, 200, 40));
       auto* v = new QVBoxLayout(g);
       for (const char* o : {"Sim", "Não", "Talvez"}) v->addWidget(new QRadioButton(QString::fromUtf8(o), g));
     },
     "ficha > Frame2: is 200x40, its contents need at least"},
    {"tabs beyond their bar",
     [](QWidget& f) {
       // Five tabs do not fit along a bar of 200 px. The tab widget takes over the empty pages.
       auto* t = put<QTabWidget>(&f, "SSTab1", QRect(0, 0, 200, 100));
       for (const char* n : {"Dados do Cliente", "Orçamentos", "Notas", "Reclamações", "Pedidos Trelvix"})
         t->addTab(new QWidget, QString::fromUtf8(n));
     },
     "ficha > SSTab1: tabs"},
    {"a grid column narrower than its heading",
     [](QWidget& f) {
       // The header has no object name, so the path shows its class, QHeaderView.
       auto* g = put<QTableWidget>(&f, "DBGrid1", QRect(0, 0, 390, 200));
       g->setColumnCount(2);
       g->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Vencimento da Recarga")});
       g->setColumnWidth(1, 40);
     },
     "ficha > DBGrid1 > QHeaderView: column heading \"Vencimento da Recarga\" needs"},
    {"a masked box narrower than its mask",
     [](QWidget& f) { put<ui::MaskedEdit>(&f, "M(0)", QRect(10, 10, 80, 24))->setMask(QStringLiteral("##.###.###/####-##")); },
     "ficha > M(0): text box shows"},
    {"a code box many times wider than its code",
     [](QWidget& f) { put<QLineEdit>(&f, "t(3)", QRect(10, 10, 300, 24))->setMaxLength(3); },
     "ficha > t(3): text box shows"},
    {"a box narrower than its maximum length",
     [](QWidget& f) { put<QLineEdit>(&f, "t(14)", QRect(10, 10, 50, 24))->setMaxLength(14); }, "its maximum length of 14 needs"},
    {"a box narrower than its placeholder",
     [](QWidget& f) {
       // The box has no text, which is when its placeholder shows and is measured.
       put<QLineEdit>(&f, "t(15)", QRect(10, 10, 90, 24))->setPlaceholderText(QStringLiteral("Se não tiver coloque Zero"));
     },
     "its placeholder \"Se não tiver coloque Zero\" needs"},
    {"a box of 30 px", [](QWidget& f) { put<QLineEdit>(&f, "t(9)", QRect(10, 10, 30, 24)); }, "ficha > t(9): text box shows"},
    {"a box lower than a line", [](QWidget& f) { put<QLineEdit>(&f, "t(1)", QRect(10, 10, 200, 9)); },
     "ficha > t(1): text box is 9 px high, one line of its font needs"},
    {"a tree narrower than its items",
     [](QWidget& f) {
       auto* t = put<QTreeWidget>(&f, "TreeView1", QRect(10, 10, 80, 200));
       // With the header hidden, the item alone is measured and not a heading.
       t->setHeaderHidden(true);
       new QTreeWidgetItem(t, {QStringLiteral("Pedidos de Balcão")});
     },
     "ficha > TreeView1: item \"Pedidos de Balcão\" needs"},
    {"a list box narrower than its items",
     [](QWidget& f) {
       // The first item becomes the current one, so the fault lies in an item that is not chosen
       // yet.
       put<QComboBox>(&f, "Combo1", QRect(10, 10, 60, 24))
           ->addItems({QStringLiteral("A4"), QStringLiteral("Formulário contínuo")});
     },
     "ficha > Combo1: list box shows"},
    {"a fault on a tab page out of sight",
     [](QWidget& f) {
       // The first page added is the current one, so the button on the second is found only when
       // the check brings that page forward. The page has no object name and appears under its
       // tab's text.
       auto* t = put<QTabWidget>(&f, "SSTab2", QRect(0, 0, 390, 200));
       t->addTab(new QWidget, QStringLiteral("Um"));
       auto* dois = new QWidget;
       t->addTab(dois, QStringLiteral("Dois"));
       put<QPushButton>(dois, "ok", QRect(5, 5, 10, 25))->setText(QStringLiteral("Confirmar"));
     },
     "ficha > SSTab2 > page \"Dois\" > ok: caption \"Confirmar\" needs"},
    {"a fault on a panel shown later",
     [](QWidget& f) {
       auto* p = put<ui::FloatingPanel>(&f, "pn", QRect(10, 10, 200, 120));
       p->setCaption(QStringLiteral("Pesquisa Avançada"));
       put<QPushButton>(p, "inicie", QRect(5, 30, 10, 25))->setText(QStringLiteral("Iniciar"));
       // Hidden explicitly, as otherwise the panel would show together with the form and the turn
       // for hidden panels would not be tried.
       p->hide();
     },
     "ficha > pn > inicie: caption \"Iniciar\" needs"},
};

// GoogleTest finds this by the argument's type and prints the case's name instead of the object's
// bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.fault; }

// "a box of 30 px" names the test ABoxOf30Px.
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  bool start = true;
  for (const char* c = info.param.fault; *c; ++c) {
    // std::isalnum is undefined for negative values, which a plain char may hold, hence the cast.
    // Everything else is dropped, as test names take no spaces or punctuation.
    if (!std::isalnum(static_cast<unsigned char>(*c))) {
      start = true;
    } else {
      name += start ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
      start = false;
    }
  }
  return name;
}

class Faults : public ::testing::TestWithParam<Case> {};

// Other faults may come along with the expected one: a box too small in one respect is often so in
// another. Each line found still has to state a measure in pixels.
TEST_P(Faults, AreFoundAndToldWithTheWidgetAndHowMuch) {
  Form f;
  GetParam().build(*f.root);
  const QStringList found = f.faults();
  const QString expected = QString::fromUtf8(GetParam().expected);
  EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const QString& l) { return l.contains(expected); }))
      << GetParam().fault << ": expected \"" << expected.toStdString() << "\" among:\n  "
      << found.join(QStringLiteral("\n  ")).toStdString();
  for (const QString& line : found) EXPECT_TRUE(line.contains(QLatin1String(" px "))) << "no measure in: " << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachKind, Faults, ::testing::ValuesIn(cases), caseName);

// The same kinds of widgets as in the cases above, given enough room. An empty list shows that the
// checks raise no false alarm, and the assertions after it that the turns leave no trace.
TEST(FaultsOfAForm, NoneWhenEverythingFitsAndPagesAndPanelsAreLeftAsFound) {
  Form f;
  QWidget& r = *f.root;
  put<QPushButton>(&r, "Command1", QRect(10, 10, 160, 28))->setText(QStringLiteral("&Salvar e Sair"));
  put<QCheckBox>(&r, "Check3", QRect(180, 10, 210, 24))->setText(QStringLiteral("Cliente Só Consulta"));
  put<ui::MaskedEdit>(&r, "M(0)", QRect(10, 45, 220, 26))->setMask(QStringLiteral("##.###.###/####-##"));
  put<QLineEdit>(&r, "t(9)", QRect(240, 45, 150, 26));
  auto* g = put<QGroupBox>(&r, "Frame2", QRect(10, 80, 300, 110));
  g->setTitle(QStringLiteral("Incentivador Cultural"));
  auto* v = new QVBoxLayout(g);
  for (const char* o : {"Sim", "Não"}) v->addWidget(new QRadioButton(QString::fromUtf8(o), g));
  auto* t = put<QTabWidget>(&r, "SSTab2", QRect(10, 195, 380, 100));
  t->addTab(new QWidget, QStringLiteral("Um"));
  auto* dois = new QWidget;
  t->addTab(dois, QStringLiteral("Dois"));
  put<QPushButton>(dois, "ok", QRect(5, 5, 120, 28))->setText(QStringLiteral("Confirmar"));
  put<QLineEdit>(dois, "st", QRect(130, 5, 60, 26))->setMaxLength(3);  // a code box as wide as its code
  // Lies over the button and other widgets. When the check shows it, they are not told as covered,
  // because floating panels are exempt.
  auto* p = put<ui::FloatingPanel>(&r, "pn", QRect(10, 10, 200, 120));
  p->setCaption(QStringLiteral("Pesquisa Avançada"));
  p->hide();
  // Scrolled contents may be larger than what shows them.
  auto* area = put<QScrollArea>(&r, "rolagem", QRect(320, 80, 70, 110));
  auto* grande = new QWidget;
  // The scroll area does not resize its widget unless told to, so the contents stay far larger
  // than the 70x110 that shows them.
  grande->resize(600, 600);
  area->setWidget(grande);

  // Connected after the tabs are added, since adding the first one already emits currentChanged.
  // Only changes made by the check would be counted.
  QSignalSpy mudou(t, &QTabWidget::currentChanged);
  EXPECT_EQ(f.faults(), QStringList());
  EXPECT_EQ(t->currentIndex(), 0);
  EXPECT_EQ(mudou.count(), 0);  // the form was not told of the pages shown
  EXPECT_TRUE(p->isHidden());
}

TEST(FaultsOfAForm, AreFoundInAFormTheMainWindowsAreaHolds) {
  // The area scrolls its windows: what lies inside a form is still the form's.
  QMdiArea area;
  area.resize(800, 600);
  auto* form = new QWidget;
  form->setObjectName(QStringLiteral("ficha"));
  // The smallest size is the one the form takes in its window, which the expected line relies on:
  // 50 wide at 280 ends at 329, the form's last pixel is 299, so 30 px are past.
  form->setMinimumSize(300, 200);
  put<QWidget>(form, "Picture1", QRect(280, 10, 50, 20));
  area.addSubWindow(form)->show();
  area.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  // The path starts at the form itself and leaves out the subwindow and the area around it.
  EXPECT_EQ(layoutcheck::widgetFaults(*form),
            QStringList{
                QStringLiteral("ficha > Picture1: lies outside ficha (50x20 at 280,10 in 300x200): 30 px past the right edge")});
}

// Covers the exact fit, one direction (812 - 768 = 44) and both (1400 - 1366 = 34 and 800 - 768 =
// 32), which share one line.
TEST(FaultsOfAWindow, TellByHowMuchItPassesItsRoom) {
  const layoutcheck::Room screen{QSize(1366, 768), QStringLiteral("the screen")};
  EXPECT_EQ(layoutcheck::windowFaults(QStringLiteral("cadastro"), QSize(1366, 768), screen), QStringList());
  EXPECT_EQ(layoutcheck::windowFaults(QStringLiteral("multas"), QSize(866, 812), screen),
            QStringList{QStringLiteral("multas: the window is 866x812 with its frame, the screen is 1366x768: 44 px too tall")});
  EXPECT_EQ(
      layoutcheck::windowFaults(QStringLiteral("x"), QSize(1400, 800), screen),
      QStringList{QStringLiteral("x: the window is 1400x800 with its frame, the screen is 1366x768: 34 px too wide and 32 px "
                                 "too tall")});
}

TEST(FaultsOfAWindow, TellWhichEdgesOfItsPlaceItPasses) {
  // Its last row is 60 + 640 - 1 = 699 and its last column 1365.
  const QRect below(0, 60, 1366, 640);  // the area below the toolbar
  const QString name = QStringLiteral("the area below the toolbar");
  // Touches the top and the bottom exactly, which is still inside.
  EXPECT_EQ(layoutcheck::placeFaults(QStringLiteral("pedidos"), QRect(10, 60, 900, 640), below, name), QStringList());
  EXPECT_EQ(layoutcheck::placeFaults(QStringLiteral("pedidos"), QRect(10, 19, 900, 600), below, name),
            QStringList{QStringLiteral("pedidos: the window stands at 10,19 (900x600), past the area below the toolbar at 0,60 "
                                       "(1366x640): 41 px above its top")});
  // Ends at row 100 + 620 - 1 = 719 and column 700 + 700 - 1 = 1399, that is 20 px and 34 px past.
  // The bottom is told before the right edge.
  EXPECT_EQ(layoutcheck::placeFaults(QStringLiteral("replan"), QRect(700, 100, 700, 620), below, name),
            QStringList{QStringLiteral("replan: the window stands at 700,100 (700x620), past the area below the toolbar at 0,60 "
                                       "(1366x640): 20 px below its bottom and 34 px right of it")});
}

}  // namespace

// The builder's tables: captioned boxes laid into a grid, rows of buttons
// and menu items, each control named, listed and wired as add and onClick do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/masked_edit.h"
#include "support/form_harness.h"

namespace {

// Where a widget sits in its grid: row, column, rows and columns spanned.
struct Place {
  int row, column, rows, columns;
  // Lets EXPECT_EQ compare all four numbers at once.
  bool operator==(const Place&) const = default;
};

// A widget that is not in the grid gives {-1, -1, 0, 0}, which equals no real place, so a missing
// widget fails the comparison.
Place placeOf(QGridLayout& grid, QWidget* w) {
  Place p{-1, -1, 0, 0};
  const int i = grid.indexOf(w);
  if (i >= 0) grid.getItemPosition(i, &p.row, &p.column, &p.rows, &p.columns);
  return p;
}

// Elements of a control array carry their index in the name, as in "t(0)", so one list of names
// checks both which controls there are and their order.
QStringList names(const QList<QWidget*>& widgets) {
  QStringList out;
  for (QWidget* w : widgets) out << w->objectName();
  return out;
}

// The focusable controls of the form in the order Tab goes through them.
QStringList tabOrder(QWidget& form) {
  QStringList out;
  // The focus chain is a ring, so the walk ends when it comes back to the form. Widgets without a
  // name are left out.
  for (QWidget* w = form.nextInFocusChain(); w && w != &form; w = w->nextInFocusChain())
    if (w->focusPolicy() & Qt::TabFocus && !w->objectName().isEmpty()) out << w->objectName();
  return out;
}

// The caption of a box: the label in the cell the table gave it.
QLabel* captionAt(QGridLayout& grid, int row, int column) {
  // Null when the cell is empty or holds something other than a label.
  QLayoutItem* item = grid.itemAtPosition(row, column);
  return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
}

// One form that uses each of the builder's tables, with the arrangement of its boxes left to the
// test. Handlers only note in `ran` that they were called.
class Quadro : public ui::FormBase {
 public:
  ui::ControlArray<QLineEdit> t{"t"};
  ui::ControlArray<ui::MaskedEdit> m{"m"};
  ui::ControlArray<QLabel> L{"L"};
  // Two ways to fill these: the results of add and action are assigned in the constructor, while
  // the button table sets the Command pointers itself.
  QLineEdit* antes = nullptr;
  QComboBox* Combo1 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QAction* salva = nullptr;
  QAction* sai = nullptr;
  // Both layouts start without a parent; addLayout at the end of the constructor hands them to the
  // form's layout.
  QGridLayout* grade = new QGridLayout;
  QHBoxLayout* botoes = new QHBoxLayout;
  QStringList ran;

  explicit Quadro(const ui::BoxGrid& how) : FormBase("quadro") {
    ui::FormBuilder b(*this);
    auto* barra = new QMenuBar(this);
    QMenu* opcoes = barra->addMenu("&Opções");
    // An item and a separator that the builder did not make, to show that its own items are added
    // after what the menu already has.
    opcoes->addAction("Primeiro")->setObjectName("primeiro");
    opcoes->addSeparator();
    salva = b.action(opcoes, "salva", "&Salvar", Qt::Key_F2, &Quadro::salva_Click);
    sai = b.action(opcoes, "sai", "Sai&r");

    // Made before the table runs, so these two come first in the control list and the tab order,
    // even though Combo1 is the table's third row.
    antes = b.add<QLineEdit>("antes");
    Combo1 = b.add<QComboBox>("Combo1");
    // A row gives the caption, box, length limit, cell, minimum width in twips and mask. The cell
    // is row, column and columns spanned. {t, 0} makes a new element of the array, while Combo1 is
    // a control that already exists and is only placed.
    b.captioned(grade, this, how,
                {{"Código", {t, 0}, 5, {0, 0}},
                 {"Valor", {m, 2}, 0, {0, 2, 2}, 1500, "#####,##"},
                 {"", Combo1, 0, {2, 0}},
                 {"Nome", {t, 5}, 34, {2, 2}}});
    // The three buttons cover a member function, a lambda and no handler at all.
    b.buttons(botoes, this,
              {{Command1, "Command1", "&Gravar", &Quadro::Command1_Click},
               {Command2, "Command2", "Limpar", [this] { ran << "Limpar"; }},
               {Command3, "Command3", "Fechar"}});
    auto* v = new QVBoxLayout(this);
    v->setMenuBar(barra);
    v->addWidget(antes);
    v->addLayout(grade);
    v->addLayout(botoes);
  }

  void Command1_Click() { ran << "Command1_Click"; }
  void salva_Click() { ran << "salva_Click"; }
};

// Each arrangement, with the places it gives the captions and boxes of the
// rows at cells {0, 0}, {0, 2} spanning two columns, {2, 0} (a box without a
// caption) and {2, 2}.
struct Arrangement {
  const char* name;
  ui::BoxGrid how;
  // The numbers follow the array indexes: caption5 and box5 belong to t(5), the table's fourth
  // row. The combo has no caption, so only its box has a place.
  Place caption0, box0, caption2, box2, combo, caption5, box5;
};

// By cell, the caption takes the cell named and the box goes one row below or one column to the
// right: {2, 2} gives boxes at {3, 2} or {2, 3}. A span widens the box, and also the caption when
// that lies above. With two to a line the cells and spans are ignored and rows are placed by their
// turn: the fourth is second on the second line, so its box lands at {3, 1} under its caption, or
// at {1, 3} beside it. A box without a caption still leaves the caption's room free.
const Arrangement arrangements[] = {
    {"captions over boxes, by cell",
     {},
     {0, 0, 1, 1},
     {1, 0, 1, 1},
     {0, 2, 1, 2},
     {1, 2, 1, 2},
     {3, 0, 1, 1},
     {2, 2, 1, 1},
     {3, 2, 1, 1}},
    {"captions left of boxes, by cell",
     {.captions = ui::CaptionAt::Left},
     {0, 0, 1, 1},
     {0, 1, 1, 1},
     {0, 2, 1, 1},
     {0, 3, 1, 2},
     {2, 1, 1, 1},
     {2, 2, 1, 1},
     {2, 3, 1, 1}},
    {"captions over boxes, two to a line",
     {.columns = 2},
     {0, 0, 1, 1},
     {1, 0, 1, 1},
     {0, 1, 1, 1},
     {1, 1, 1, 1},
     {3, 0, 1, 1},
     {2, 1, 1, 1},
     {3, 1, 1, 1}},
    {"captions left of boxes, two to a line",
     {.columns = 2, .captions = ui::CaptionAt::Left},
     {0, 0, 1, 1},
     {0, 1, 1, 1},
     {0, 2, 1, 1},
     {0, 3, 1, 1},
     {1, 1, 1, 1},
     {1, 2, 1, 1},
     {1, 3, 1, 1}},
};

TEST(FormBuilderTables, CaptionedBoxesTakeTheCellsTheirArrangementGives) {
  for (const Arrangement& a : arrangements) {
    SCOPED_TRACE(a.name);
    Quadro f(a.how);
    QGridLayout& g = *f.grade;
    EXPECT_EQ(placeOf(g, f.t[0]), a.box0);
    EXPECT_EQ(placeOf(g, f.m[2]), a.box2);
    EXPECT_EQ(placeOf(g, f.Combo1), a.combo);
    EXPECT_EQ(placeOf(g, f.t[5]), a.box5);
    // Captions have no name to look them up by, so each is found by its expected cell, then
    // checked for its text and for the span it covers.
    for (const auto& [place, text] : {std::pair{a.caption0, "Código"}, {a.caption2, "Valor"}, {a.caption5, "Nome"}}) {
      QLabel* caption = captionAt(g, place.row, place.column);
      ASSERT_TRUE(caption) << text;
      EXPECT_EQ(caption->text(), text);
      EXPECT_EQ(placeOf(g, caption), place) << text;
    }
    // The row without a caption lays its box only.
    EXPECT_EQ(g.count(), 3 * 2 + 1);
  }
}

TEST(FormBuilderTables, CaptionedBoxesAreMadeListedAndLimitedInTheTablesOrder) {
  Quadro f({});
  EXPECT_EQ(names(f.controls()), (QStringList{"antes", "Combo1", "t(0)", "m(2)", "t(5)", "Command1", "Command2", "Command3"}));
  EXPECT_EQ(tabOrder(f), (QStringList{"antes", "Combo1", "t(0)", "m(2)", "t(5)", "Command1", "Command2", "Command3"}));
  // The boxes are children of the parent given to captioned.
  for (QWidget* w : {static_cast<QWidget*>(f.t[0]), static_cast<QWidget*>(f.m[2]), static_cast<QWidget*>(f.t[5])})
    EXPECT_EQ(w->parentWidget(), &f) << w->objectName().toStdString();
  EXPECT_EQ(f.t[0]->maxLength(), 5);
  EXPECT_EQ(f.t[5]->maxLength(), 34);
  // The mask has eight characters, which is where the limit of 8 comes from.
  EXPECT_EQ(f.m[2]->mask(), "#####,##");
  EXPECT_EQ(f.m[2]->maxLength(), 8) << "0 leaves the box's own limit, here its mask's";
  // 1500 twips at 15 to the pixel make 100 pixels.
  EXPECT_EQ(f.m[2]->minimumWidth(), 100) << "1500 twips";
  EXPECT_EQ(f.t[0]->minimumWidth(), 0) << "no width leaves the box's own";
  // Plain captions are no controls of the form.
  for (QLabel* l : f.findChildren<QLabel*>()) EXPECT_FALSE(f.controls().contains(l)) << l->text().toStdString();
}

TEST(FormBuilderTables, NamedCaptionsComeBeforeTheirBoxesAndALimitOrMaskNeedsItsKindOfBox) {
  ui::FormBase f("ficha");
  ui::FormBuilder b(f);
  ui::ControlArray<QLineEdit> t{"t"};
  ui::ControlArray<QLabel> L{"L"};
  auto* combo = b.add<QComboBox>("Combo1");
  auto* grade = new QGridLayout(&f);
  // Starting at 3 shows that the index of a caption is chosen by the form's function and not by
  // the row of the table.
  int proxima = 3;
  // The function is called for each caption just before its box is made, which puts L(3) ahead of
  // t(1) in the control list.
  const ui::BoxGrid how{.captions = ui::CaptionAt::Left,
                        .captionAlignment = Qt::AlignRight,
                        .caption = [&](QWidget* parent) { return b.add(L, proxima++, parent); }};
  // The boxes come back in the order of the table, so t(1) precedes t(0).
  const QList<QWidget*> boxes = b.captioned(grade, &f, how, {{"Código", {t, 1}}, {"Nome", {t, 0}, 0, {1, 0}}});
  EXPECT_EQ(names(boxes), (QStringList{"t(1)", "t(0)"}));
  EXPECT_EQ(names(f.controls()), (QStringList{"Combo1", "L(3)", "t(1)", "L(4)", "t(0)"}));
  EXPECT_EQ(L[4]->text(), "Nome");
  EXPECT_EQ(grade->itemAt(grade->indexOf(L[3]))->alignment(), Qt::AlignRight);
  // A combo box takes no length limit and a plain line edit takes no mask. Either is a mistake in
  // the table itself, so it throws instead of being ignored.
  EXPECT_THROW(b.captioned(grade, &f, {}, {{"Tipo", combo, 2, {2, 0}}}), std::logic_error);
  EXPECT_THROW(b.captioned(grade, &f, {}, {{"Data", {t, 2}, 0, {3, 0}, 0, "##/##/####"}}), std::logic_error);
}

TEST(FormBuilderTables, ButtonsAreKeptCaptionedLaidInTurnAndRunTheirHandlersOnClick) {
  FormHarness h;
  auto* f = new Quadro({});
  h.open(f);
  ASSERT_TRUE(f->Command1 && f->Command2 && f->Command3);
  EXPECT_EQ(f->Command1->text(), "&Gravar");
  EXPECT_EQ(f->Command3->text(), "Fechar");
  // The layout must hold the buttons in the order of the table.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(f->botoes->itemAt(i)->widget(), (QList<QPushButton*>{f->Command1, f->Command2, f->Command3})[i]);
  h.click("Command1");
  h.click("Command2");
  h.click("Command3");  // no handler: nothing runs
  // Each click ran its handler once, and the button without one left no trace.
  EXPECT_EQ(f->ran, (QStringList{"Command1_Click", "Limpar"}));
}

TEST(FormBuilderTables, ButtonsInAGridTakeTheirCells) {
  ui::FormBase f("ficha");
  ui::FormBuilder b(f);
  auto* grade = new QGridLayout(&f);
  // The table takes the pointers by reference and fills them.
  QPushButton* ok = nullptr;
  QPushButton* fechar = nullptr;
  const QList<QPushButton*> made =
      b.buttons(grade, &f, {{ok, "ok", "Ok", {}, {3, 1}}, {fechar, "fechar", "Fechar", {}, {4, 0, 2}}});
  EXPECT_EQ(made, (QList<QPushButton*>{ok, fechar}));
  // A cell without a span takes one column; {4, 0, 2} below covers two.
  EXPECT_EQ(placeOf(*grade, ok), (Place{3, 1, 1, 1}));
  EXPECT_EQ(placeOf(*grade, fechar), (Place{4, 0, 1, 2}));
  // Without a layout the form places them.
  QPushButton* solto = nullptr;
  // With a null layout the button is still made, kept and given its parent; it is just laid out
  // nowhere.
  b.buttons(nullptr, &f, {{solto, "solto", "Solto"}});
  EXPECT_EQ(grade->indexOf(solto), -1);
  EXPECT_EQ(solto->parentWidget(), &f);
}

TEST(FormBuilderTables, MenuItemsFollowInTheirMenuAndRunTheirHandlerByClickOrShortcut) {
  FormHarness h;
  auto* f = new Quadro({});
  h.open(f);
  // The action is a child of its menu, which gives the test a way to reach the menu.
  auto* opcoes = qobject_cast<QMenu*>(f->salva->parent());
  ASSERT_TRUE(opcoes);
  QStringList itens;
  // Separators have neither name nor text, so a dash stands for them in the list.
  for (QAction* a : opcoes->actions()) itens << (a->isSeparator() ? "-" : a->objectName() + " " + a->text());
  EXPECT_EQ(itens, (QStringList{"primeiro Primeiro", "-", "salva &Salvar", "sai Sai&r"}));
  EXPECT_EQ(f->salva->shortcut(), QKeySequence(Qt::Key_F2));
  EXPECT_TRUE(f->sai->shortcut().isEmpty());
  h.click("salva");
  h.pressKey(Qt::Key_F2);
  h.click("sai");  // no handler: nothing runs
  // Two entries, one from the click and one from F2, so neither way runs the handler twice.
  EXPECT_EQ(f->ran, (QStringList{"salva_Click", "salva_Click"}));
}

}  // namespace

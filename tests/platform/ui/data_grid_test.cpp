// The data grid over a data control on a real test database: what it
// shows and in which formats, what it writes when cells change in place,
// what it refuses, and its current row, clicks and keys on a form.
#include "platform/ui/widgets/data_grid.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "support/form_harness.h"
#include "support/test_database.h"

using db::ColumnType;
using db::Money;

namespace {

// Every test starts with three ITENS rows, read through `dados` and shown by `grade`. Cells are
// checked through the grid's model and stored values through bnc(), so a grid that shows one thing
// and writes another is caught.
class Grade : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      // Tests address cells by position in this order: id is column 0, DESCRICAO 1, PRECO 2,
      // QUANTIDADE 3, ATIVO 4 and VALIDADE 5. A column added in the middle shifts those numbers.
      s.table(QStringLiteral("mestre1"), QStringLiteral("ITENS"))
          .col(QStringLiteral("id"), ColumnType::Identity)
          .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 40)
          .notNull()
          .col(QStringLiteral("PRECO"), ColumnType::Money)
          .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
          .col(QStringLiteral("ATIVO"), ColumnType::Bool)
          .col(QStringLiteral("VALIDADE"), ColumnType::DateTime)
          .key({QStringLiteral("id")});
    });
    // Between them the rows cover a full record, a missing price with a midnight date, and a
    // negative price of 50 cents with the last three fields null.
    const QVariantList linhas[] = {
        {QStringLiteral("EXTINTOR 4KG"), QVariant::fromValue(Money::fromCents(123450)), 1234.5, true,
         QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))},
        {QStringLiteral("MANGUEIRA"), QVariant(), 7.0, false, QDateTime(QDate(2025, 12, 31), QTime(0, 0))},
        {QStringLiteral("VALVULA"), QVariant::fromValue(Money::fromCents(-50)), QVariant(), QVariant(), QVariant()},
    };
    // The id is left out of the insert, so the identity column numbers the rows 1, 2 and 3 in the
    // order of the array.
    for (const QVariantList& l : linhas)
      bnc().execute(QStringLiteral("INSERT INTO ITENS (DESCRICAO, PRECO, QUANTIDADE, ATIVO, VALIDADE) VALUES (?, ?, ?, ?, ?)"),
                    l);
    dados = std::make_unique<db::DataControl>();
    dados->setConnectionKey(QStringLiteral("BNC"));
    // The order by id makes grid row r hold id r + 1, which the tests rely on when they change one
    // row and look it up by id.
    dados->setRecordSource(QStringLiteral("SELECT * FROM ITENS ORDER BY id"));
    dados->refresh();
    // The grid is bound after the refresh, when the control already has its rows.
    grade.setDataSource(dados.get());
  }
  void TearDown() override {
    // The grid is a member and lives past TearDown, so it lets go of the data control before that
    // is destroyed.
    grade.setDataSource(nullptr);
    dados.reset();
    DbTest::TearDown();
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  QString celula(int linha, int coluna) { return grade.model()->index(linha, coluna).data().toString(); }
  QString descricao(int id) { return bnc().scalar(QStringLiteral("SELECT DESCRICAO FROM ITENS WHERE id = ?"), {id}).toString(); }
  // Changes a cell through the model, the way a cell editor commits its text. False means that
  // nothing was written, whether the change was refused or there was none.
  bool digita(int linha, int coluna, const QString& texto) {
    QAbstractItemModel* m = grade.model();
    return m->setData(m->index(linha, coluna), texto, Qt::EditRole);
  }

  std::unique_ptr<db::DataControl> dados;
  ui::DataGrid grade;
};

// The same three rows are read under the default columns, under a chosen list, after a refresh,
// and under all fields with settings for some of them.
TEST_F(Grade, ShowsEveryFieldUnderItsNameOrTheChosenColumnsInTheirFormats) {
  QAbstractItemModel* m = grade.model();
  ASSERT_EQ(m->rowCount(), 3);
  ASSERT_EQ(m->columnCount(), 6);
  EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString().toUpper(), QStringLiteral("DESCRICAO"));
  EXPECT_EQ(celula(0, 2), QStringLiteral("1.234,50"));  // money in the program's display
  // A null price is an empty cell, not 0,00.
  EXPECT_EQ(celula(1, 2), QString());
  // With no format set, a midnight value shows its date alone. The explicit format further down
  // shows 00:00:00 for this same value.
  EXPECT_EQ(celula(1, 5), QStringLiteral("31/12/2025"));
  // Other numbers with their own decimals and the decimal comma.
  EXPECT_EQ(celula(0, 3), QStringLiteral("1234,5"));
  // 7.0 shows no decimals by default, while the Amount format below makes it 7,00.
  EXPECT_EQ(celula(1, 3), QStringLiteral("7"));

  // Each entry gives the field, caption, width, format and text function. Fields are matched
  // whatever their case, the list sets the order, and one field may serve two columns, as VALIDADE
  // does. A field the table lacks still gets its column: empty, or whatever its text function
  // makes of a null, hence the asterisks for SENHA.
  grade.setColumns({{QStringLiteral("validade"), QStringLiteral("Validade"), 0, QStringLiteral("dd/mm/yyyy hh:mm:ss")},
                    {QStringLiteral("QUANTIDADE"), QStringLiteral("Quant"), 0, ui::DataGrid::Amount},
                    {QStringLiteral("id"), QString(), 0, QStringLiteral("0000")},
                    {QStringLiteral("preco"), QStringLiteral("Valor"), 120, QStringLiteral("R$ #,##0.00")},
                    {QStringLiteral("ativo"), QStringLiteral("Ativo"), 0, QString(), &ui::DataGrid::yesNo},
                    {QStringLiteral("VALIDADE"), QStringLiteral("Dia"), 0, QStringLiteral("dd/mm/yy")},
                    {QStringLiteral("SEM CAMPO"), QStringLiteral("Nada")},
                    {.field = QStringLiteral("SENHA"),
                     .text = [](const QVariant& v) { return v.isNull() ? QStringLiteral("*****") : QStringLiteral("?"); }}});
  ASSERT_EQ(m->columnCount(), 8);
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Validade"));
  EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("id"));  // no caption: the field's name
  EXPECT_EQ(grade.fieldOf(3), QStringLiteral("preco"));
  EXPECT_EQ(grade.columnWidth(3), 120);
  // One line per record. In the third, -50 cents puts the sign before the currency prefix, and the
  // null ATIVO reads as "Não" because yesNo is given the null, while null dates and amounts stay
  // empty.
  const QStringList esperado[] = {
      {"05/03/2024 14:07:09", "1.234,50", "0001", "R$ 1.234,50", "Sim", "05/03/24", "", "*****"},
      {"31/12/2025 00:00:00", "7,00", "0002", "", "Não", "31/12/25", "", "*****"},
      {"", "", "0003", "-R$ 0,50", "Não", "", "", "*****"},
  };
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 8; ++c) EXPECT_EQ(celula(r, c), esperado[r][c]) << r << "," << c;

  // The columns hold over refreshes, whatever rows come.
  bnc().execute(QStringLiteral("DELETE FROM ITENS WHERE id = 2"));
  dados->refresh();
  EXPECT_EQ(m->rowCount(), 2);
  // With id 2 gone, id 3 moves up to row 1 and still goes through the "0000" format.
  EXPECT_EQ(celula(1, 2), QStringLiteral("0003"));
  EXPECT_EQ(grade.columnWidth(3), 120);

  // Every field, with the list's settings for the fields it names.
  grade.setColumns({{.field = QStringLiteral("PRECO"), .caption = QStringLiteral("Valor"), .format = QStringLiteral("#,##0")},
                    {.field = QStringLiteral("validade"), .hidden = true}},
                   ui::DataGrid::Fields::All);
  // With Fields::All the list no longer chooses or orders columns: the table's six fields stay in
  // their places and the two entries only change how their own field looks.
  ASSERT_EQ(m->columnCount(), 6);
  EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Valor"));
  // 1234,50 without decimals becomes 1.235: the half is rounded up, where rounding to even would
  // give 1.234.
  EXPECT_EQ(celula(0, 2), QStringLiteral("1.235"));
  EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString().toUpper(), QStringLiteral("QUANTIDADE"));
  // A hidden column keeps its place and is still counted among the six, so the positions of the
  // others do not move.
  EXPECT_TRUE(grade.isColumnHidden(5));
  EXPECT_FALSE(grade.isColumnHidden(4));
  // An empty list drops the earlier settings too, so the hidden column comes back.
  grade.setColumns({});
  EXPECT_FALSE(grade.isColumnHidden(5));
}

TEST_F(Grade, AColumnWithoutAWidthOfItsOwnShowsItsHeadingWhole) {
  // The three columns have no width, a width with room to spare, and a width of 10 that is too
  // narrow for "1234,5".
  grade.setColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Equipamento com Vencimento da Recarga")},
                    {QStringLiteral("PRECO"), QStringLiteral("Valor"), 120}, {QStringLiteral("QUANTIDADE"), QStringLiteral("Quant"), 10}});
  QHeaderView* cabecalho = grade.horizontalHeader();
  // Compared with "at least", since a header section may add margins around the text.
  EXPECT_GE(grade.columnWidth(0),
            cabecalho->fontMetrics().horizontalAdvance(QStringLiteral("Descrição do Equipamento com Vencimento da Recarga")));
  EXPECT_EQ(grade.columnWidth(1), 120);  // a width of its own holds
  // where its values show whole, and grows where they would not
  EXPECT_GE(grade.columnWidth(2), grade.fontMetrics().horizontalAdvance(celula(0, 2)));
  // A column the user widened keeps its width over a refresh.
  grade.setColumnWidth(0, 900);
  dados->refresh();
  EXPECT_EQ(grade.columnWidth(0), 900);
}

TEST_F(Grade, AnEditableFieldWritesEachCheckedChangeToItsRow) {
  QStringList vistos;
  // The check receives the typed text and returns the value to write, or nullopt to refuse it. It
  // records each call, so the test can tell a change refused here from one that never got this
  // far.
  grade.setEditable({QStringLiteral("descricao")}, [&](const QString& campo, const QString& texto) -> std::optional<QVariant> {
    vistos << campo.toUpper() + u'=' + texto;
    if (texto.isEmpty()) return std::nullopt;  // refused by the form
    return QVariant(texto.toUpper());
  });
  EXPECT_FALSE(grade.isReadOnly());
  EXPECT_TRUE(grade.model()->flags(grade.model()->index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_FALSE(grade.model()->flags(grade.model()->index(0, 2)) & Qt::ItemIsEditable);
  EXPECT_EQ(grade.model()->index(0, 1).data(Qt::EditRole).toString(), QStringLiteral("EXTINTOR 4KG"));

  // Row 1 is id 2. The typed "mangueira 15m" goes through the check, which returns it in upper
  // case, and that value is both stored and shown.
  EXPECT_TRUE(digita(1, 1, QStringLiteral("mangueira 15m")));
  EXPECT_EQ(descricao(2), QStringLiteral("MANGUEIRA 15M"));  // the value the check gave
  EXPECT_EQ(celula(1, 1), QStringLiteral("MANGUEIRA 15M"));

  // Empty text does reach the check, which refuses it; the two attempts after it are turned away
  // before the check is called.
  EXPECT_FALSE(digita(0, 1, QString()));
  EXPECT_FALSE(digita(0, 1, QStringLiteral("EXTINTOR 4KG")));  // unchanged: nothing to write
  EXPECT_FALSE(digita(0, 2, QStringLiteral("9,99")));          // not an editable field
  // Four changes were tried but two calls were recorded, in the order they were typed.
  EXPECT_EQ(vistos, (QStringList{"DESCRICAO=mangueira 15m", "DESCRICAO="}));
  EXPECT_EQ(descricao(1), QStringLiteral("EXTINTOR 4KG"));
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT PRECO FROM ITENS WHERE id = 1")).value<Money>(), Money::fromCents(123450));
}

TEST_F(Grade, ARowChangedElsewhereIsNotOverwrittenAndTheRefusalIsShown) {
  FormHarness h;  // the dialogs of the test
  QStringList avisos;
  // The check is left empty, so typed text is written as it is. The third argument receives the
  // message of a failed write in place of the dialogs.
  grade.setEditable({QStringLiteral("DESCRICAO")}, {}, [&](const QString& m) { avisos << m; });
  // Row 2 of the grid was read as VALVULA, so after this update the stored row no longer matches
  // what the grid read.
  bnc().execute(QStringLiteral("UPDATE ITENS SET DESCRICAO = 'OUTRA ESTACAO' WHERE id = 3"));
  EXPECT_FALSE(digita(2, 1, QStringLiteral("VALVULA 1/2")));
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Não foi possível gravar a alteração: ")));
  EXPECT_EQ(descricao(3), QStringLiteral("OUTRA ESTACAO"));
  EXPECT_EQ(celula(2, 1), QStringLiteral("VALVULA"));  // the grid keeps what it read
  // The failed write must not leave the record set in the middle of an edit.
  EXPECT_FALSE(dados->recordset().editing());

  // Without a reporter of its own the grid tells the user through the dialogs.
  grade.setEditable({QStringLiteral("DESCRICAO")},
                    [](const QString&, const QString&) { return std::optional<QVariant>(QVariant()); });
  // The message is announced before the change is typed, because the grid reports it from within
  // setData. Only the fixed opening is matched, whatever reason follows it.
  h.dialogs().expectMessage(QStringLiteral("Não foi possível gravar a alteração: "), ui::ScriptedDialogs::Contains);
  EXPECT_FALSE(digita(0, 1, QStringLiteral("SEM NOME")));  // the column takes no null
  EXPECT_EQ(descricao(1), QStringLiteral("EXTINTOR 4KG"));
}

TEST_F(Grade, AReadOnlyGridRefusesEveryCell) {
  // A grid is read-only until setEditable names a field, so nothing is set up here.
  EXPECT_TRUE(grade.isReadOnly());
  EXPECT_EQ(grade.editTriggers(), QAbstractItemView::NoEditTriggers);
  // Flags and writes are checked apart: the flags keep an editor from opening, but setData can be
  // called without one and must refuse by itself.
  for (int c = 0; c < grade.model()->columnCount(); ++c) {
    EXPECT_FALSE(grade.model()->flags(grade.model()->index(0, c)) & Qt::ItemIsEditable) << c;
    EXPECT_FALSE(digita(0, c, QStringLiteral("1"))) << c;
  }
  grade.setEditable({QStringLiteral("DESCRICAO")});
  grade.setEditable({});  // back to read-only
  EXPECT_FALSE(digita(0, 1, QStringLiteral("NOVO")));
  EXPECT_EQ(descricao(1), QStringLiteral("EXTINTOR 4KG"));
}

TEST_F(Grade, TheCurrentRowIsTheRecordSetsAndACopyOfRowsStaysAsItWas) {
  db::RecordSet& rs = dados->recordset();
  // Filling the grid chooses no row, so there is none to move the record set to yet.
  EXPECT_EQ(grade.row(), -1);
  EXPECT_FALSE(grade.moveToCurrentRow());
  // Choosing a row also moves the record set, as the field read below shows.
  grade.setRow(2);
  EXPECT_EQ(grade.row(), 2);
  EXPECT_EQ(rs["DESCRICAO"].text(), QStringLiteral("VALVULA"));
  // The link goes one way: moving the record set leaves the grid on row 2, and moveToCurrentRow
  // brings the record set back there.
  rs.moveFirst();
  EXPECT_TRUE(grade.moveToCurrentRow());
  EXPECT_EQ(rs.position(), 2);
  rs.remove();  // deleted through the record set: the grid shows what is left
  // The grid does not follow the removal by itself; reload makes it count the rows again.
  grade.reload();
  EXPECT_EQ(grade.model()->rowCount(), 2);
  // A row past the end is not clamped to the last one: it leaves the grid with no current row.
  grade.setRow(7);
  EXPECT_EQ(grade.row(), -1);

  db::RecordSet lidos = bnc().query(QStringLiteral("SELECT DESCRICAO FROM ITENS ORDER BY id"));
  // Given a record set itself and not a data control, the grid keeps rows of its own. Reopening
  // `lidos` with a single row must therefore not reach it.
  grade.setDataSource(lidos);
  lidos.open(bnc(), QStringLiteral("SELECT DESCRICAO FROM ITENS WHERE id = 1"));
  dados->refresh();  // no longer the grid's source
  EXPECT_EQ(grade.model()->rowCount(), 2);
  EXPECT_EQ(celula(1, 0), QStringLiteral("MANGUEIRA"));
  grade.setRow(1);
  // Position 1 exists only in the grid's own two rows, as `lidos` now has one.
  EXPECT_EQ(grade.recordset()->position(), 1);
}

TEST_F(Grade, ARecordSetOpenedAgainBehindTheGridsBackIsShownAfterAReload) {
  grade.grab();  // painted once over the six fields
  // The record set now has one field and two rows, ids 2 and 3, while the grid still believes in
  // six fields and three rows.
  dados->recordset().open(bnc(), QStringLiteral("SELECT id FROM ITENS WHERE id > ?"), {1});
  QAbstractItemModel* m = grade.model();
  // Asks for the heading and first cell of each stale column, most of which have no field behind
  // them now. The values do not matter, only that asking does not throw.
  for (int c = 0; c < m->columnCount(); ++c) {
    m->headerData(c, Qt::Horizontal);
    m->index(0, c).data();
  }
  grade.grab();  // nothing throws while the grid still has six columns
  grade.reload();
  EXPECT_EQ(m->columnCount(), 1);
  EXPECT_EQ(m->rowCount(), 2);
  EXPECT_EQ(celula(1, 0), QStringLiteral("3"));
}

// Needs no database: the rows come from the form as plain values.
TEST(GradeDeLinhasDoForm, ShowsTheFormsRowsByFieldNameUntilItGivesThemAgain) {
  ui::DataGrid grade;
  // The columns are set before there are rows, and hold when the rows arrive.
  grade.setColumns({{QStringLiteral("ITEM"), QStringLiteral("Item")},
                    {.field = QStringLiteral("gravar"), .caption = QStringLiteral("Gravar"), .text = &ui::DataGrid::yesNo},
                    {QStringLiteral("preco"), QString(), 0, QStringLiteral("###,##0.00")},
                    {QStringLiteral("SEM CAMPO"), QStringLiteral("Nada")}});
  // Field names differ in case from those of the columns and are matched all the same.
  grade.setDataSource(ui::GridRows{{QStringLiteral("item"), QStringLiteral("Gravar"), QStringLiteral("PRECO")},
                                   {{QStringLiteral("Clientes"), true, 1234.5},
                                    {QStringLiteral("Bancos"), QVariant(), QVariant()},
                                    {QStringLiteral("Notas")}}});  // a short row: the rest empty
  QAbstractItemModel* m = grade.model();
  ASSERT_EQ(m->rowCount(), 3);
  ASSERT_EQ(m->columnCount(), 4);
  EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("PRECO"));  // no caption: the field's name
  // The short "Notas" row has no value for Gravar, which yesNo shows as "Não", just like the
  // explicit null of "Bancos".
  const QStringList esperado[] = {{"Clientes", "Sim", "1.234,50", ""}, {"Bancos", "Não", "", ""}, {"Notas", "Não", "", ""}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(m->index(r, c).data().toString(), esperado[r][c]) << r << "," << c;

  // No record set behind them: rows are chosen, but none is put on a record set, and no cell changes in place.
  EXPECT_EQ(grade.recordset(), nullptr);
  grade.setRow(1);
  EXPECT_EQ(grade.row(), 1);
  EXPECT_FALSE(grade.moveToCurrentRow());
  // Naming an editable field is not enough without a record set to write to.
  grade.setEditable({QStringLiteral("item")});
  EXPECT_FALSE(m->setData(m->index(0, 0), QStringLiteral("Outro"), Qt::EditRole));
  EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("Clientes"));

  // The new rows replace the old ones outright, while the four columns set at the start remain.
  grade.setDataSource(ui::GridRows{{QStringLiteral("item")}, {{QStringLiteral("Fornecedores")}}});
  ASSERT_EQ(m->rowCount(), 1);
  EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("Fornecedores"));
  EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("Não"));  // a field the rows lack: its text of a null
}

// A grid on a form, wired by the builder as the forms wire theirs.
class ComGrade : public ui::FormBase {
 public:
  ui::DataGrid* DataGrid1;
  // Key codes in the order the handler received them.
  QList<int> teclas;
  QStringList duplos;

  // The double-click handler keeps the `dados` pointer, so the data control must outlive the form.
  explicit ComGrade(db::DataControl* dados) : ui::FormBase(QStringLiteral("comgrade")) {
    ui::FormBuilder b(*this);
    DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"));
    DataGrid1->setGeometry(10, 10, 600, 200);
    DataGrid1->setDataSource(dados);
    b.onKeyPress(DataGrid1, [this](int& KeyAscii) { teclas << KeyAscii; });
    // The record set is moved to the grid's row before its field is read; otherwise the text would
    // come from whatever row it was on.
    b.onDblClick(DataGrid1, [this, dados] {
      if (DataGrid1->moveToCurrentRow()) duplos << dados->recordset()["DESCRICAO"].text();
    });
    resize(620, 220);
  }
};

TEST_F(Grade, DoubleClicksAndKeysReachTheFormsHandlers) {
  FormHarness h;
  auto* f = new ComGrade(dados.get());
  h.open(f);
  ui::DataGrid& g = *f->DataGrid1;
  // The rectangle is in viewport coordinates, so the mouse events are sent to the viewport and not
  // to the grid.
  const QPoint segunda = g.visualRect(g.model()->index(1, 1)).center();
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, segunda);
  QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, segunda);
  h.settle();
  // A single entry: the plain click before the double click must not run the handler.
  EXPECT_EQ(f->duplos, QStringList{QStringLiteral("MANGUEIRA")});
  EXPECT_EQ(dados->recordset().position(), 1);
  g.setFocus();
  h.pressEnter();
  h.pressKey(Qt::Key_A);
  // The handler gets character codes: A without Shift arrives as 'a', 97, and not as Qt::Key_A,
  // which is 65.
  EXPECT_EQ(f->teclas, (QList<int>{ui::vbKeyReturn, 'a'}));
}

}  // namespace

/*
 * Exercises record sets, listed-row deletion, shared record sets and data controls against a real
 * test database. The fixture gives each test the same start: PRODUTOS with ids 1 to 3, reached
 * through the key BNC, and an empty table without a key, FILA, reached through BNC3. A change made
 * through a record set goes through set and then update, or through remove, and is mostly
 * confirmed by a separate query, so the stored row is checked and not just the copy in memory.
 * Tests of refused writes also check the error number or the row left behind.
 */
#include "platform/db/record_set.h"

#include <gtest/gtest.h>

#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/listed_row.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/values.h"
#include "support/test_database.h"

using db::ColumnType;
using db::Money;
using testsupport::DbTest;

namespace {

class RecordSets : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      // The description column is declared in capitals but read back as "descrição", so names must
      // fold case for accented letters too. The defaults on ativo and criado matter because the
      // inserts below leave both columns out.
      s.table(QStringLiteral("mestre1"), QStringLiteral("PRODUTOS"))
          .col(QStringLiteral("id"), ColumnType::Identity)
          .col(QStringLiteral("DESCRIÇÃO"), ColumnType::Text, 50)
          .col(QStringLiteral("preço"), ColumnType::Money)
          .col(QStringLiteral("ativo"), ColumnType::Bool)
          .def(true)
          .col(QStringLiteral("criado"), ColumnType::DateTime)
          .defNow();
      // A keyless table: the layer adds a hidden key.
      s.table(QStringLiteral("mestre2"), QStringLiteral("FILA"))
          .col(QStringLiteral("texto"), ColumnType::Text)
          .col(QStringLiteral("n"), ColumnType::Int32);
    });
    // Insertion order fixes the ids the tests rely on: Extintor 1, Mangueira 2, Válvula 3. Each
    // costs 1050 cents, shown as 10,50.
    for (const char* d : {"Extintor", "Mangueira", "Válvula"})
      bnc().execute(QStringLiteral("INSERT INTO PRODUTOS ([descrição], [preço]) VALUES (?, ?)"),
                    {QString::fromUtf8(d), QVariant::fromValue(Money::fromCents(1050))});
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
};

}  // namespace

TEST_F(RecordSets, NavigateAndReadByPositionOrName) {
  db::RecordSet rs = bnc().query(QStringLiteral("SELECT * FROM PRODUTOS ORDER BY id"));
  EXPECT_EQ(rs.count(), 3);
  // A fresh result already stands on its first row, so fields can be read without a move.
  EXPECT_FALSE(rs.bof());
  EXPECT_EQ(rs.fieldCount(), 5);
  EXPECT_EQ(rs.fieldName(1), QStringLiteral("descrição"));
  EXPECT_EQ(rs[1].text(), QStringLiteral("Extintor"));
  EXPECT_EQ(rs["DESCRIÇÃO"].text(), QStringLiteral("Extintor"));
  rs.moveLast();
  EXPECT_EQ(rs["descrição"].text(), QStringLiteral("Válvula"));
  // The bookmark is taken on the last row, before moveNext steps past the end. Past the end there
  // is no current row and reading throws; the bookmark then brings the set back to id 3.
  const int mark = rs.bookmark();
  rs.moveNext();
  EXPECT_TRUE(rs.eof());
  EXPECT_THROW(rs.value(0), db::DbError);
  rs.setBookmark(mark);
  EXPECT_EQ(rs["id"].toInt(), 3);
  rs.moveFirst();
  rs.movePrevious();
  EXPECT_TRUE(rs.bof());
  EXPECT_THROW(rs.value(QStringLiteral("nao_existe")), db::DbError);

  // An empty result is at both ends at once, so a loop that tests eof runs zero times.
  db::RecordSet empty = bnc().query(QStringLiteral("SELECT * FROM PRODUTOS WHERE id < 0"));
  EXPECT_TRUE(empty.eof());
  EXPECT_TRUE(empty.bof());
  EXPECT_EQ(empty.count(), 0);
}

TEST_F(RecordSets, AddNewReadsBackIdentityAndDefaults) {
  db::RecordSet rs = bnc().query(QStringLiteral("SELECT * FROM PRODUTOS"));
  ASSERT_TRUE(rs.updatable());
  rs.addNew();
  rs.set(QStringLiteral("Descrição"), QStringLiteral("Sinalização"));
  rs.update();
  // After update the set stands on the row just inserted, with the values the database filled in:
  // id 4 follows the fixture's three rows, and count grows from 3 to 4 without a new query.
  EXPECT_EQ(rs["id"].toInt(), 4);
  EXPECT_TRUE(rs["ativo"].toBool());
  EXPECT_TRUE(rs["criado"].toDateTime().isValid());
  EXPECT_EQ(rs.count(), 4);
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT [descrição] FROM PRODUTOS WHERE id = 4")).toString(),
            QStringLiteral("Sinalização"));
}

TEST_F(RecordSets, UpdateDetectsARowChangedByAnotherStation) {
  db::RecordSet rs = bnc().query(QStringLiteral("SELECT * FROM PRODUTOS WHERE id = ?"), {1});
  rs.set(QStringLiteral("preço"), QVariant::fromValue(Money::fromCents(1200)));
  rs.update();
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [preço] FROM PRODUTOS WHERE id = 1"))), Money::fromCents(1200));

  // Another station changes the price after we read it.
  db::RecordSet mine = bnc().query(QStringLiteral("SELECT * FROM PRODUTOS WHERE id = ?"), {2});
  // A second connection plays the other station, so its write goes past the record set "mine",
  // which still holds the price 1050 it read.
  auto other = testDatabase().connect();
  other->openCatalog(QStringLiteral("mestre1"));
  other->execute(QStringLiteral("mestre1"), QStringLiteral("UPDATE PRODUTOS SET [preço] = ? WHERE id = 2"),
                 {QVariant::fromValue(Money::fromCents(999))});
  // The table now holds 999 while this set read 1050, so update must refuse to write the 1.
  mine.set(QStringLiteral("preço"), QVariant::fromValue(Money::fromCents(1)));
  try {
    mine.update();
    // Reached only if update does not throw. The try block is used so that the error number can be
    // checked as well.
    ADD_FAILURE() << "the other station's change was overwritten";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.number(), db::err::RowChanged);
  }
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [preço] FROM PRODUTOS WHERE id = 2"))), Money::fromCents(999));
  // Cancelling drops the pending 1 and goes back to the value first read, 1050, not to the 999 now
  // stored: the row is not read again.
  mine.cancelUpdate();
  EXPECT_EQ(mine["preço"].toMoney(), Money::fromCents(1050));

  // A money value rewritten by arithmetic still matches what was read.
  bnc().execute(QStringLiteral("UPDATE PRODUTOS SET [preço] = [preço] * 1.1 WHERE id = 3"));
  // The price went from 10.50 to 11.55 by multiplication. Only ativo is changed here, yet the
  // write must still recognise the row as the one read.
  db::RecordSet third = bnc().query(QStringLiteral("SELECT * FROM PRODUTOS WHERE id = 3"));
  third.set(QStringLiteral("ativo"), false);
  third.update();
  EXPECT_FALSE(db::toFlag(bnc().scalar(QStringLiteral("SELECT ativo FROM PRODUTOS WHERE id = 3"))));
}

TEST_F(RecordSets, RemoveDeletesByKeyAndReadOnlyResultsRefuseChanges) {
  db::RecordSet rs = bnc().query(QStringLiteral("SELECT * FROM PRODUTOS ORDER BY id"));
  rs.moveNext();
  // Removing id 2 leaves the set on the row that followed it, id 3, so a loop that deletes must
  // not also call moveNext after remove.
  rs.remove();
  EXPECT_EQ(rs.count(), 2);
  EXPECT_EQ(rs["id"].toInt(), 3);
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")).toInt(), 2);

  // None of these results maps to one keyed row: the first leaves out id, the second is an
  // aggregate, the third joins two tables. The refusal comes at set, before any update.
  for (const char* sql : {"SELECT [descrição] FROM PRODUTOS", "SELECT COUNT(*) FROM PRODUTOS",
                          "SELECT p.* FROM PRODUTOS p JOIN PRODUTOS q ON p.id = q.id"}) {
    db::RecordSet ro = bnc().query(QString::fromUtf8(sql));
    EXPECT_FALSE(ro.updatable()) << sql;
    EXPECT_THROW(ro.set(0, QStringLiteral("x")), db::DbError) << sql;
  }
}

TEST_F(RecordSets, RowsAreFoundByTheirKeyIncludingANullKeyValue) {
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre1"), QStringLiteral("FICHAS"))
        .col(QStringLiteral("codigo"), ColumnType::Text, 5)
        .col(QStringLiteral("serie"), ColumnType::Int32)
        .col(QStringLiteral("nome"), ColumnType::Text, 20)
        .key({QStringLiteral("codigo"), QStringLiteral("serie")});
  });
  const bool nullKeys = backend() == db::Backend::Sqlite;  // a server's key refuses NULL
  for (const char* c : {"00001", "00002", "abc"})
    for (int serie : {1, 2})
      bnc().execute(QStringLiteral("INSERT INTO FICHAS (codigo, serie, nome) VALUES (?, ?, 'x')"),
                    {QString::fromLatin1(c), serie});
  if (nullKeys)
    bnc().execute(QStringLiteral("INSERT INTO FICHAS (codigo, serie, nome) VALUES (NULL, 1, 'x'), ('00003', NULL, 'x')"));
  // The lambda returns nothing because ASSERT_EQ needs a void function; a failed assertion leaves
  // only the lambda, and the test goes on.
  auto edit = [&](const QString& where, const QVariantList& params, const QString& nome) {
    db::RecordSet rs = bnc().query(QStringLiteral("SELECT * FROM FICHAS WHERE ") + where, params);
    ASSERT_EQ(rs.count(), 1) << where.toStdString();
    rs.set(QStringLiteral("nome"), nome);
    rs.update();
  };
  edit(QStringLiteral("codigo = ? AND serie = ?"), {QStringLiteral("00002"), 2}, QStringLiteral("dois"));
  // The stored code is "abc": the search ignores case, and the write-back must still reach that
  // row.
  edit(QStringLiteral("codigo = ? AND serie = ?"), {QStringLiteral("ABC"), 1}, QStringLiteral("letras"));
  if (nullKeys) {
    // In SQL, "= NULL" matches no row, so a write-back that compared the key by plain equality
    // would miss these two rows.
    edit(QStringLiteral("codigo IS NULL"), {}, QStringLiteral("sem codigo"));
    edit(QStringLiteral("serie IS NULL"), {}, QStringLiteral("sem serie"));
  }
  db::RecordSet rs =
      bnc().query(QStringLiteral("SELECT * FROM FICHAS WHERE codigo = ? AND serie = ?"), {QStringLiteral("00001"), 2});
  rs.remove();
  if (nullKeys) {
    db::RecordSet semCodigo = bnc().query(QStringLiteral("SELECT * FROM FICHAS WHERE codigo IS NULL"));
    semCodigo.remove();
  }
  QStringList linhas;
  db::RecordSet all = bnc().query(QStringLiteral("SELECT codigo, serie, nome FROM FICHAS ORDER BY codigo, serie"));
  for (all.moveFirst(); !all.eof(); all.moveNext())
    linhas << QStringLiteral("%1/%2/%3").arg(all[0].text(), all[1].text(), all[2].text());
  QStringList esperadas{QStringLiteral("00001/1/x"), QStringLiteral("00002/1/x"), QStringLiteral("00002/2/dois"),
                        QStringLiteral("abc/1/letras"), QStringLiteral("abc/2/x")};
  // The row with the null serie sorts after the three rows of 00001 and 00002, hence index 3, and
  // its null reads as empty text between the slashes. The row with the null codigo was removed
  // above.
  if (nullKeys) esperadas.insert(3, QStringLiteral("00003//sem serie"));
  EXPECT_EQ(linhas, esperadas);
}

TEST_F(RecordSets, KeylessTablesHideTheirKeyButCanBeWritten) {
  const auto& bnc3 = key(QStringLiteral("BNC3"));
  bnc3.execute(QStringLiteral("INSERT INTO FILA (texto, n) VALUES ('a', 1), ('a', 1)"));
  db::RecordSet rs = bnc3.query(QStringLiteral("SELECT * FROM FILA"));
  EXPECT_EQ(rs.fieldCount(), 2);
  EXPECT_EQ(rs.fieldName(0), QStringLiteral("texto"));
  EXPECT_EQ(rs[1].toInt(), 1);
  EXPECT_THROW(rs.value(QString::fromLatin1(db::HiddenKeyColumn)), db::DbError);
  // Two identical rows: only the current one changes.
  rs.set(QStringLiteral("n"), 2);
  rs.update();
  // Matching by visible values would have changed both rows and given 2.
  EXPECT_EQ(bnc3.scalar(QStringLiteral("SELECT COUNT(*) FROM FILA WHERE n = 2")).toInt(), 1);
}

// A list's deletion of a keyless row: only the row it stands on goes, by
// its hidden key, and a row already gone is refused as changed.
TEST_F(RecordSets, AListedKeylessRowIsDeletedByItsHiddenKeyOnce) {
  const auto& bnc3 = key(QStringLiteral("BNC3"));
  bnc3.execute(QStringLiteral("INSERT INTO FILA (texto, n) VALUES ('a', 1), ('a', 1)"));
  db::RecordSet rs = bnc3.query(QStringLiteral("SELECT * FROM FILA"));
  rs.moveNext();
  const QVariant chave = db::listedRowKey(rs);
  ASSERT_FALSE(db::isNull(chave));
  db::deleteListedRow(bnc3, QStringLiteral("FILA"), chave);
  EXPECT_EQ(bnc3.scalar(QStringLiteral("SELECT COUNT(*) FROM FILA")).toInt(), 1);
  try {
    // The same key again now matches no row, which must raise RowChanged instead of passing
    // silently.
    db::deleteListedRow(bnc3, QStringLiteral("FILA"), chave);
    ADD_FAILURE() << "a row already gone was deleted";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.number(), db::err::RowChanged);
  }
  EXPECT_EQ(bnc3.scalar(QStringLiteral("SELECT COUNT(*) FROM FILA")).toInt(), 1);
  // This result selects only texto, so the row offers no key to delete by and the key comes back
  // null.
  EXPECT_TRUE(db::isNull(db::listedRowKey(bnc3.query(QStringLiteral("SELECT texto FROM FILA")))));
}

TEST_F(RecordSets, SharedRecordSetsAndDataControls) {
  db::RecordSet& geral = db::sharedRecordSet(QStringLiteral("rsgeral"));
  geral.open(bnc(), QStringLiteral("SELECT * FROM PRODUTOS"));
  // Addresses are compared: both spellings must give the very same object, so what is opened under
  // one name is seen under the other.
  EXPECT_EQ(&db::sharedRecordSet(QStringLiteral("RSGERAL")), &geral);
  EXPECT_EQ(db::sharedRecordSet(QStringLiteral("rsgeral")).count(), 3);

  db::DataControl data;
  data.setConnectionKey(QStringLiteral("bnc"));
  // The parameter stays with the record source, so each refresh runs with 2 again: ids 1 and 2 at
  // first, then only id 2 once row 1 is deleted.
  data.setRecordSource(QStringLiteral("SELECT [descrição], [preço], criado FROM PRODUTOS WHERE id <= ? ORDER BY id"), {2});
  data.refresh();
  // The model pointer is taken once and used again after the second refresh, so refresh must
  // update this model, not replace it.
  QAbstractTableModel* m = data.model();
  EXPECT_EQ(m->rowCount(), 2);
  EXPECT_EQ(m->columnCount(), 3);
  EXPECT_EQ(m->data(m->index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("Mangueira"));
  EXPECT_EQ(m->data(m->index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("10,50"));
  bnc().execute(QStringLiteral("DELETE FROM PRODUTOS WHERE id = 1"));
  data.refresh();
  EXPECT_EQ(m->rowCount(), 1);

  // A control with no record source shows nothing, and an empty statement
  // is refused as one, on either backend.
  db::DataControl vazio;
  vazio.setConnectionKey(QStringLiteral("bnc"));
  EXPECT_NO_THROW(vazio.refresh());
  EXPECT_EQ(vazio.model()->rowCount(), 0);
  EXPECT_FALSE(vazio.recordset().isOpen());
  EXPECT_THROW(bnc().query(QStringLiteral("  ")), db::DbError);
}

// Record sets read by page: the same rows in the same order as read whole,
// only a few pages kept, rows written, added, removed, forgotten and read
// again through them; statements of other shapes read whole.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "support/test_database.h"

using db::ColumnType;
using db::Money;
using db::RecordSet;
using testsupport::DbTest;

namespace {

// More rows than the pages a record set keeps.
constexpr int Clientes = RecordSet::PageRows * (RecordSet::KeptPages + 2) + 7;

// Pads to five digits so that text order is number order: codigo(7) is "00007". Several tests rely
// on this, expecting row r of a read ordered by codigo to hold codigo(r) as long as no row has
// been taken out before it.
QString codigo(int i) { return QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')); }

// Fills three tables that differ in their keys: CLIENTES with one key column and enough rows to
// push pages out, NOTAS with two key columns, FILA with none declared. The helpers read a
// statement by page and compare it, field by field, with the same statement read whole, so the
// whole read serves as the expected result throughout.
class ByPage : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      s.table(QStringLiteral("mestre1"), QStringLiteral("CLIENTES"))
          .col(QStringLiteral("codigo"), ColumnType::Text, 5)
          .col(QStringLiteral("NOME"), ColumnType::Text, 60)
          .col(QStringLiteral("CIDADE"), ColumnType::Text, 30)
          .col(QStringLiteral("VALOR"), ColumnType::Money)
          .col(QStringLiteral("DATA"), ColumnType::DateTime)
          .key({QStringLiteral("codigo")});
      s.table(QStringLiteral("mestre1"), QStringLiteral("NOTAS"))
          .col(QStringLiteral("serie"), ColumnType::Text, 3)
          .col(QStringLiteral("numero"), ColumnType::Int32)
          .col(QStringLiteral("codigo"), ColumnType::Text, 5)
          .key({QStringLiteral("serie"), QStringLiteral("numero")});
      // Declares no key on purpose: reading FILA by page depends on the hidden one.
      s.table(QStringLiteral("mestre1"), QStringLiteral("FILA"))
          .col(QStringLiteral("texto"), ColumnType::Text, 20)
          .col(QStringLiteral("n"), ColumnType::Int32);
    });
    db::Transaction tx(database());
    // Inserts in batches of up to 100 rows, five values each, so one statement binds at most 500
    // values. std::min shortens the last batch when Clientes is not a multiple of 100.
    for (int de = 0; de < Clientes; de += 100) {
      QStringList linhas;
      QVariantList valores;
      for (int i = de; i < std::min(de + 100, Clientes); ++i) {
        linhas << QStringLiteral("(?, ?, ?, ?, ?)");
        // Names repeat and some are missing, in an order unlike the codes'.
        const int n = (i * 37) % 101;
        // For i = 1, n is 37 and the name "L CLIENTE 37"; for i = 0, n is 0 and the name is null,
        // as for every n that is a multiple of 13. Names come round again every 101 rows, values
        // every 50 and dates every 30, so an ORDER BY on them has ties and needs codigo at its end
        // to give one fixed order.
        valores << codigo(i)
                << (n % 13 == 0 ? QVariant() : QVariant(QStringLiteral("%1 CLIENTE %2").arg(QChar(u'A' + n % 26)).arg(n)))
                << (i % 3 == 0 ? QStringLiteral("Niterói") : QStringLiteral("NITERÓI 2"))
                << QVariant::fromValue(Money::fromCents(i % 50 * 100))
                << QDateTime(QDate(2024, 1, 1).addDays(i % 30), QTime(9, 30));
      }
      bnc().execute(QStringLiteral("INSERT INTO CLIENTES (codigo, NOME, CIDADE, VALOR, DATA) VALUES ") + linhas.join(u','),
                    valores);
    }
    // Even numbers go to serie U and odd ones to A. In FILA the column n equals the row's position
    // when ordered by it, so position 4 is "item 4".
    for (int i = 0; i < 30; ++i) {
      bnc().execute(QStringLiteral("INSERT INTO NOTAS (serie, numero, codigo) VALUES (?, ?, ?)"),
                    {i % 2 ? QStringLiteral("A") : QStringLiteral("U"), i, codigo(i)});
      bnc().execute(QStringLiteral("INSERT INTO FILA (texto, n) VALUES (?, ?)"), {QStringLiteral("item %1").arg(i), i});
    }
    tx.commit();
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  // Asks for reading by page, but the shape of the statement decides whether that happens;
  // readsByPage() on the result tells which one it was.
  RecordSet porPagina(const QString& sql, const db::Params& params = {}) {
    RecordSet rs;
    rs.open(bnc(), sql, params, RecordSet::Reading::ByPage);
    return rs;
  }
  // Asks the database directly, past any record set, so it shows what is really stored. A missing
  // row and a null name both come out as an empty string.
  QString nome(const QString& cod) {
    return bnc().scalar(QStringLiteral("SELECT NOME FROM CLIENTES WHERE codigo = ?"), {cod}).toString();
  }
  // Every value of both, row by row, in the order given.
  static void iguais(const RecordSet& esperado, const RecordSet& lido, const std::vector<int>& ordem) {
    // The counts are checked first so that the loop stays within both sets. A failed ASSERT leaves
    // only this helper, not the test that called it, which goes on with its next line.
    ASSERT_EQ(lido.count(), esperado.count());
    ASSERT_EQ(lido.fieldCount(), esperado.fieldCount());
    for (int r : ordem)
      for (int c = 0; c < esperado.fieldCount(); ++c) {
        // Nulls are compared apart from the text, so that a null cannot pass for an empty string.
        const QVariant a = esperado.valueAt(r, c), b = lido.valueAt(r, c);
        ASSERT_EQ(db::isNull(a), db::isNull(b)) << "row " << r << " field " << c;
        ASSERT_EQ(db::toText(a), db::toText(b)) << "row " << r << " field " << c;
      }
  }
  static std::vector<int> todas(const RecordSet& rs) {
    std::vector<int> r(size_t(rs.count()));
    for (int i = 0; i < rs.count(); ++i) r[size_t(i)] = i;
    return r;
  }
};

}  // namespace

TEST_F(ByPage, ReadsTheRowsOfTheStatementInItsOrderAsAWholeReadDoes) {
  const struct {
    const char* sql;
    QVariantList params;
  } casos[] = {
      {"SELECT * FROM CLIENTES ORDER BY NOME, codigo", {}},
      {"SELECT codigo, NOME FROM CLIENTES WHERE NOME >= ? ORDER BY NOME, codigo", {QStringLiteral("m")}},
      {"SELECT * FROM CLIENTES WHERE CIDADE = ? ORDER BY VALOR DESC, DATA, codigo", {QStringLiteral("niterói")}},
      {"SELECT * FROM mestre1.[CLIENTES] c WHERE c.NOME LIKE '%' || ? || '%' ORDER BY c.[codigo]", {QStringLiteral("e 7")}},
      {"SELECT * FROM CLIENTES ORDER BY codigo LIMIT 450", {}},
      {"SELECT * FROM CLIENTES WHERE codigo = ?", {QString()}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    const QString sql = QString::fromUtf8(c.sql);
    // The whole read is taken just before the paged one, with no write in between, so any
    // difference comes from the way of reading.
    const RecordSet inteiro = bnc().query(sql, c.params);
    RecordSet lido = porPagina(sql, c.params);
    EXPECT_TRUE(lido.readsByPage());
    EXPECT_TRUE(lido.updatable());
    iguais(inteiro, lido, todas(inteiro));
    // Out of order too: the last rows, the first, the middle.
    std::vector<int> saltos;
    // Goes back from the last row in steps of 97. With more rows than the kept pages hold, the
    // pass before this has already pushed out the early pages, so they must be read a second time.
    // An empty result starts at -1 and adds nothing.
    for (int r = inteiro.count() - 1; r >= 0; r -= 97) saltos.push_back(r);
    iguais(inteiro, lido, saltos);
    // And through the current row.
    int n = 0;
    for (lido.moveFirst(); !lido.eof(); lido.moveNext()) ++n;
    EXPECT_EQ(n, inteiro.count());
  }
  // No client has an empty code, so there are no rows here, yet the five columns must still be
  // known.
  EXPECT_EQ(porPagina(QStringLiteral("SELECT * FROM CLIENTES WHERE codigo = ?"), {QString()}).fieldCount(), 5);
}

TEST_F(ByPage, KeysOfAnyTextFindTheirRowsAndWriteThemBack) {
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre1"), QStringLiteral("CODIGOS"))
        .col(QStringLiteral("codigo"), ColumnType::Text, 10)
        .col(QStringLiteral("NOME"), ColumnType::Text, 20)
        .key({QStringLiteral("codigo")});
  });
  // Empty, accented, outside the first plane, of several lengths.
  const QStringList codigos{QString(), QStringLiteral("A"), QStringLiteral("ação"), QStringLiteral("ÁGUA 2"),
                            QStringLiteral("日本語"), QStringLiteral("😀 1"), QStringLiteral("Z0001")};
  // Joining to an empty literal turns the null QString at the head of the list into an empty text
  // that is not null. The names run from N7 down to N1, so ordering by NOME gives the codes in
  // reverse: "Z0001" is row 0 and the empty code row 6.
  for (int i = 0; i < codigos.size(); ++i)
    bnc().execute(QStringLiteral("INSERT INTO CODIGOS (codigo, NOME) VALUES (?, ?)"),
                  {QStringLiteral("") + codigos[i], QStringLiteral("N%1").arg(codigos.size() - i)});
  const QString sql = QStringLiteral("SELECT * FROM CODIGOS ORDER BY NOME");
  RecordSet rs = porPagina(sql);
  ASSERT_TRUE(rs.readsByPage());
  iguais(bnc().query(sql), rs, todas(rs));

  // The code at index 2 of the seven is in row 7 - 1 - 2 = 4 of the reversed order.
  rs.setBookmark(codigos.size() - 1 - 2);
  ASSERT_EQ(rs[0].text(), QStringLiteral("ação"));
  rs.set(QStringLiteral("NOME"), QStringLiteral("MUDOU"));
  rs.update();
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT NOME FROM CODIGOS WHERE codigo = ?"), {QStringLiteral("ação")}).toString(),
            QStringLiteral("MUDOU"));
  rs.addNew();
  rs.set(QStringLiteral("codigo"), QStringLiteral("é😀"));
  rs.set(QStringLiteral("NOME"), QStringLiteral("NOVO"));
  rs.update();
  rs.setBookmark(0);
  rs.set(QStringLiteral("NOME"), QStringLiteral("PRIMEIRO"));
  rs.update();
  // Compares two fresh reads; rs only lends its row numbers, 0 to 7. Its own rows cannot be
  // compared here, because it keeps the order it was opened with: "PRIMEIRO" is still its row 0
  // and the added row its last, whatever their names now sort as.
  iguais(bnc().query(QStringLiteral("SELECT * FROM CODIGOS ORDER BY NOME")), porPagina(sql), todas(rs));
  EXPECT_EQ(rs.valueAt(rs.count() - 1, 0).toString(), QStringLiteral("é😀"));
}

TEST_F(ByPage, ReadsAPageWhenARowOfItIsReadAndKeepsOnlyAFew) {
  RecordSet rs = porPagina(QStringLiteral("SELECT * FROM CLIENTES ORDER BY codigo"));
  ASSERT_EQ(rs.count(), Clientes);
  EXPECT_EQ(rs.valueAt(1, 1).toString(), nome(codigo(1)));
  // The sixth row of the fourth page, which nothing has read yet when the update below runs.
  const int adiante = RecordSet::PageRows * 3 + 5;
  bnc().execute(QStringLiteral("UPDATE CLIENTES SET NOME = 'MUDOU' WHERE codigo IN (?, ?)"), {codigo(1), codigo(adiante)});
  // The first page was read before the change, the fourth after it.
  EXPECT_NE(rs.valueAt(1, 1).toString(), QStringLiteral("MUDOU"));
  EXPECT_EQ(rs.valueAt(adiante, 1).toString(), QStringLiteral("MUDOU"));
  // Read on to the end: the first page made room, and is read again.
  for (int r = 0; r < Clientes; r += RecordSet::PageRows) rs.valueAt(r, 0);
  // The loop touched KeptPages + 3 pages, counting the last one of 7 rows, which is more than are
  // kept.
  EXPECT_EQ(rs.valueAt(1, 1).toString(), QStringLiteral("MUDOU"));

  // A row gone since its key was read stays in its place, empty.
  bnc().execute(QStringLiteral("DELETE FROM CLIENTES WHERE codigo = ?"), {codigo(Clientes - 2)});
  // Opened after the first delete, so that row is not counted, and codigo(Clientes - 1) moves up
  // to position Clientes - 2.
  RecordSet novo = porPagina(QStringLiteral("SELECT * FROM CLIENTES ORDER BY codigo"));
  ASSERT_EQ(novo.count(), Clientes - 1);
  // Deleted after the keys were read but before the page holding the row was. The count and the
  // positions of the other rows must not move, so the row after it is still found at Clientes - 2.
  bnc().execute(QStringLiteral("DELETE FROM CLIENTES WHERE codigo = ?"), {codigo(Clientes - 3)});
  EXPECT_EQ(novo.count(), Clientes - 1);
  EXPECT_TRUE(db::isNull(novo.valueAt(Clientes - 3, 0)));
  EXPECT_EQ(novo.valueAt(Clientes - 2, 0).toString(), codigo(Clientes - 1));
}

TEST_F(ByPage, WritesAddsAndRemovesRowsAsAWholeReadDoes) {
  RecordSet rs = porPagina(QStringLiteral("SELECT * FROM CLIENTES ORDER BY codigo"));
  // A row inside the third page, so that the writes are tried away from the first one.
  const int linha = RecordSet::PageRows * 2 + 50;
  rs.setBookmark(linha);
  rs.set(QStringLiteral("NOME"), QStringLiteral("ALTERADO"));
  rs.update();
  EXPECT_EQ(nome(codigo(linha)), QStringLiteral("ALTERADO"));
  EXPECT_EQ(rs.valueAt(linha, 1).toString(), QStringLiteral("ALTERADO"));

  // Changed by another station since its page was read: refused, and the row shows what was read.
  rs.setBookmark(linha + 1);
  bnc().execute(QStringLiteral("UPDATE CLIENTES SET NOME = 'OUTRA ESTACAO' WHERE codigo = ?"), {codigo(linha + 1)});
  rs.set(QStringLiteral("NOME"), QStringLiteral("MINHA"));
  // The stored name is no longer the one read with the page, so the update must fail rather than
  // overwrite the other station's change. cancelUpdate then drops the pending "MINHA".
  EXPECT_THROW(rs.update(), db::DbError);
  rs.cancelUpdate();
  EXPECT_NE(rs.valueAt(linha + 1, 1).toString(), QStringLiteral("MINHA"));

  // A row added goes to the end, at position Clientes, and counts once updated. The second addNew
  // is cancelled and must leave neither a row nor a change in the count.
  rs.addNew();
  rs.set(QStringLiteral("codigo"), QStringLiteral("Z0001"));
  rs.set(QStringLiteral("NOME"), QStringLiteral("NOVO"));
  rs.update();
  EXPECT_EQ(rs.count(), Clientes + 1);
  EXPECT_EQ(nome(QStringLiteral("Z0001")), QStringLiteral("NOVO"));
  rs.addNew();
  rs.set(QStringLiteral("codigo"), QStringLiteral("Z0002"));
  rs.cancelUpdate();
  EXPECT_EQ(rs.count(), Clientes + 1);
  EXPECT_EQ(rs.valueAt(Clientes, 0).toString(), QStringLiteral("Z0001"));

  // After the removal the position stays at linha, which now holds the next row, codigo(linha +
  // 1).
  rs.setBookmark(linha);
  rs.remove();
  EXPECT_EQ(nome(codigo(linha)), QString());
  EXPECT_EQ(rs.count(), Clientes);
  EXPECT_EQ(rs[0].text(), codigo(linha + 1));
  // Position linha is now the row the other station changed, so its name must by this point read
  // "OUTRA ESTACAO", as in the whole read. "Z0001" sorts after the codes made of digits, so the
  // added row is last in both.
  iguais(bnc().query(QStringLiteral("SELECT * FROM CLIENTES ORDER BY codigo")), rs,
         {0, linha - 1, linha, linha + 1, Clientes - 1});
}

TEST_F(ByPage, ForgetsARowDeletedByOtherMeansAndRereadsOneChangedSo) {
  for (RecordSet::Reading leitura : {RecordSet::Reading::ByPage, RecordSet::Reading::Whole}) {
    SCOPED_TRACE(int(leitura));
    RecordSet rs;
    rs.open(bnc(), QStringLiteral("SELECT * FROM CLIENTES ORDER BY codigo"), {}, leitura);
    EXPECT_EQ(rs.readsByPage(), leitura == RecordSet::Reading::ByPage);
    const int linha = RecordSet::PageRows + 3;
    const QString antes = rs.valueAt(linha, 0).toString();
    rs.setBookmark(linha + 5);
    // Takes the row out of the record set only; the count of 1 in the table further down shows
    // that nothing was deleted there. The rows after it move up by one, so codigo(linha + 1) is
    // now at linha.
    rs.forget(linha);
    EXPECT_EQ(rs.count(), Clientes - 1);
    EXPECT_EQ(rs.valueAt(linha, 0).toString(), codigo(linha + 1));
    EXPECT_EQ(rs[0].text(), codigo(linha + 5));  // the current row stays the same row
    EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE codigo = ?"), {antes}).toInt(), 1);

    bnc().execute(QStringLiteral("UPDATE CLIENTES SET NOME = 'RELIDO' WHERE codigo = ?"), {codigo(linha + 1)});
    if (leitura == RecordSet::Reading::ByPage) {
      EXPECT_NE(rs.valueAt(linha, 1).toString(), QStringLiteral("RELIDO"));
    }
    rs.reread(linha);
    // A whole read runs again, the forgotten row included.
    const int agora = leitura == RecordSet::Reading::ByPage ? linha : linha + 1;
    EXPECT_EQ(rs.valueAt(agora, 1).toString(), QStringLiteral("RELIDO"));
    // Clears the name so that the second pass does not start with "RELIDO" already stored by the
    // first. The forgotten row was never deleted, so both passes start with Clientes rows.
    bnc().execute(QStringLiteral("UPDATE CLIENTES SET NOME = NULL WHERE codigo = ?"), {codigo(linha + 1)});
  }
}

// Reading by page is a request that may be declined: whichever way a statement ends up being read,
// its rows and fields must equal those of the whole read. Only the first case, on FILA, is
// expected to go by page.
TEST_F(ByPage, StatementsOfOtherShapesAreReadWhole) {
  const struct {
    const char* sql;
    QVariantList params;
    bool porPagina;
  } casos[] = {
      {"SELECT * FROM FILA ORDER BY n", {}, true},         // the hidden key
      {"SELECT * FROM NOTAS ORDER BY codigo", {}, false},  // a key of two columns
      {"SELECT NOME, codigo FROM CLIENTES ORDER BY 1", {}, false},
      {"SELECT NOME FROM CLIENTES ORDER BY NOME", {}, false},  // no key read
      {"SELECT NOME AS apelido, codigo FROM CLIENTES ORDER BY apelido, codigo", {}, false},
      {"SELECT codigo, NOME || ? FROM CLIENTES ORDER BY codigo", {QStringLiteral("!")}, false},
      {"SELECT c.codigo, n.numero FROM CLIENTES c JOIN NOTAS n ON n.codigo = c.codigo ORDER BY n.numero", {}, false},
      {"SELECT COUNT(*) FROM CLIENTES", {}, false},
      {"SELECT DISTINCT CIDADE FROM CLIENTES ORDER BY CIDADE", {}, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    const QString sql = QString::fromUtf8(c.sql);
    const RecordSet inteiro = bnc().query(sql, c.params);
    const RecordSet lido = porPagina(sql, c.params);
    EXPECT_EQ(lido.readsByPage(), c.porPagina);
    iguais(inteiro, lido, todas(inteiro));
  }
  // The hidden key serves the writes too.
  RecordSet fila = porPagina(QStringLiteral("SELECT * FROM FILA ORDER BY n"));
  // Position 4 counts from zero, so this is the fifth row, the one with n = 4. FILA has no
  // declared key, so the update has to find its row through the hidden one.
  fila.setBookmark(4);
  fila.set(QStringLiteral("texto"), QStringLiteral("quinto"));
  fila.update();
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT texto FROM FILA WHERE n = 4")).toString(), QStringLiteral("quinto"));
}

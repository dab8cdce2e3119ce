// The data layer on the backend of this run (SQLite or PostgreSQL).

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <functional>

#include "platform/db/connect_refusal.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "support/test_database.h"

using db::ColumnType;
using db::Money;
using testsupport::DbTest;

namespace {

// Table shared by the tests that need a row with a column of each common type. BNC reaches the
// default catalog, mestre1, which is why their statements can leave the catalog out. ATIVO alone
// declares a default, so an insert that names just NOME leaves the other value columns null and
// ATIVO false.
void declareClients(db::Schema& s, const QString& catalog = QStringLiteral("mestre1")) {
  s.table(catalog, QStringLiteral("CADASTRO DE CLIENTES"))
      .col(QStringLiteral("Código"), ColumnType::Identity)
      .col(QStringLiteral("NOME"), ColumnType::Text, 60)
      .col(QStringLiteral("VALOR"), ColumnType::Money)
      .col(QStringLiteral("ATIVO"), ColumnType::Bool)
      .def(false)
      .col(QStringLiteral("DATA"), ColumnType::Date)
      .col(QStringLiteral("ALTERADO"), ColumnType::DateTime)
      .col(QStringLiteral("FATOR"), ColumnType::Double);
}

// Walks the set from its first row and gives one column as a list. A null becomes the text
// "<null>", so a comparison can tell it from an empty text; a set without rows gives an empty
// list.
QStringList names(db::RecordSet rs, const char* column = "NOME") {
  QStringList out;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) out << (rs[column].isNull() ? QStringLiteral("<null>") : rs[column].text());
  return out;
}

}  // namespace

// The rows go in through a key, table and column written in lower case, although all three are
// declared otherwise. The identity follows the order of the inserts, so ORDER BY [código] later
// gives the names back in the order of this list.
TEST_F(DbTest, NamesMatchInAnyCaseAndTextComparesIgnoringCaseButNotAccents) {
  install([](db::Schema& s) { declareClients(s); });
  const auto& bnc = key(QStringLiteral("bnc"));
  // The names come in near pairs: "50% off" and "50x off", "a_b" and "axb" differ just where LIKE
  // has a wildcard, and "AÇÃO" and "acao" differ in accents as well as case. A wildcard left
  // active or an accent dropped would bring one row too many.
  for (const char* n : {"AÇÃO", "Ação Social", "acao", "50% off", "50x off", "a_b", "axb"})
    bnc.execute(QStringLiteral("INSERT INTO [cadastro de clientes] ([nome]) VALUES (?)"), {QString::fromUtf8(n)});

  // Table and column names in any case, accents kept.
  EXPECT_EQ(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE [CÓDIGO] > 0")).toInt(), 7);
  EXPECT_EQ(
      bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [Cadastro De Clientes] WHERE Nome = ?"), {QStringLiteral("axb")}).toInt(),
      1);

  // Case-insensitive, accent-sensitive equality.
  EXPECT_EQ(names(bnc.query(QStringLiteral("SELECT nome FROM [CADASTRO DE CLIENTES] WHERE nome = ?"), {QStringLiteral("ação")})),
            QStringList{QStringLiteral("AÇÃO")});
  // The other direction: unaccented text finds "acao" in another case, but not "AÇÃO".
  EXPECT_EQ(names(bnc.query(QStringLiteral("SELECT nome FROM [CADASTRO DE CLIENTES] WHERE nome = ?"), {QStringLiteral("ACAO")})),
            QStringList{QStringLiteral("acao")});

  // "Contains" with LIKE: the value's % and _ taken literally, case ignored.
  auto contains = [&](const QString& v) {
    // The outer % signs are part of the SQL and stay wildcards; escapeLike touches the bound value
    // alone. The statement has no ESCAPE clause, so LIKE must understand the escaped value as it
    // comes on either backend. ORDER BY makes the resulting list comparable.
    return names(
        bnc.query(QStringLiteral("SELECT nome FROM [CADASTRO DE CLIENTES] WHERE nome LIKE '%' || ? || '%' ORDER BY [código]"),
                  {db::escapeLike(v)}));
  };
  // Left unescaped, the pattern would be '%0% o%' and would also find "50x off".
  EXPECT_EQ(contains(QStringLiteral("0% o")), QStringList{QStringLiteral("50% off")});
  // As a wildcard the underscore would match any character after an "a", which brings in "axb",
  // "acao" and the accented names too.
  EXPECT_EQ(contains(QStringLiteral("a_")), QStringList{QStringLiteral("a_b")});
  // Case folding has to reach the accented letters here: mixed-case "çÃo" finds both accented
  // rows, in the order they were inserted, while "acao" stays out.
  EXPECT_EQ(contains(QStringLiteral("çÃo")), (QStringList{QStringLiteral("AÇÃO"), QStringLiteral("Ação Social")}));

  EXPECT_EQ(
      bnc.scalar(QStringLiteral("SELECT UPPER(nome) FROM [CADASTRO DE CLIENTES] WHERE nome = ?"), {QStringLiteral("ação social")})
          .toString(),
      QStringLiteral("AÇÃO SOCIAL"));
  // The parameter finds the stored "AÇÃO" without regard to case, so the lower-case answer comes
  // from LOWER and not from the row as it was written.
  EXPECT_EQ(bnc.scalar(QStringLiteral("SELECT LOWER(nome) FROM [CADASTRO DE CLIENTES] WHERE nome = ?"), {QStringLiteral("ação")})
                .toString(),
            QStringLiteral("ação"));

  // A value that looks spliced finds nothing: it is only ever a value.
  EXPECT_EQ(
      bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE nome = ?"), {QStringLiteral("x' OR '1'='1")})
          .toInt(),
      0);
}

// The two backends differ by nature: SQLite treats null as the smallest value, PostgreSQL by
// default as the largest. The data layer has to settle one order, and this test fixes it as
// SQLite's, for both directions of the sort.
TEST_F(DbTest, AscendingSortsPutNullsFirstAndDescendingLast) {
  install([](db::Schema& s) { declareClients(s); });
  const auto& bnc = key(QStringLiteral("BNC"));
  // The default QVariant is bound as null. The rows go in as beta, null, Alfa, an order that
  // neither sort expects, so a sort that did nothing would show.
  for (const QVariant& v : {QVariant(QStringLiteral("beta")), QVariant(), QVariant(QStringLiteral("Alfa"))})
    bnc.execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] (nome) VALUES (?)"), {v});
  EXPECT_EQ(names(bnc.query(QStringLiteral("SELECT nome FROM [CADASTRO DE CLIENTES] ORDER BY nome"))),
            (QStringList{QStringLiteral("<null>"), QStringLiteral("Alfa"), QStringLiteral("beta")}));
  EXPECT_EQ(names(bnc.query(QStringLiteral("SELECT nome FROM [CADASTRO DE CLIENTES] ORDER BY nome DESC"))),
            (QStringList{QStringLiteral("beta"), QStringLiteral("Alfa"), QStringLiteral("<null>")}));
}

// Writes four rows that differ in name and amount, then checks reading, adding, comparing and
// filtering on them. The later counts depend on what has been inserted or changed so far, so a
// step moved or added changes the expected numbers.
TEST_F(DbTest, ValuesRoundTripWithTheirTypes) {
  install([](db::Schema& s) { declareClients(s); });
  const auto& bnc = key(QStringLiteral("BNC"));
  const QDate day(2024, 2, 29);
  const QDateTime moment(QDate(2024, 12, 31), QTime(23, 59, 58));
  // A large amount with all four decimals, a whole one, the smallest negative one and zero. A raw
  // unit is 0.0001, so the exact sum is 1234567.8901 + 5 - 0.0001 + 0 = 1234572.8900; a sum that
  // rounded to cents or went through text would risk losing the last digits.
  const Money amounts[] = {Money::parse(u"1234567.8901").value(), Money::fromUnits(5), Money::fromRaw(-1), Money()};

  // Declared outside the loop because the identity of the last insert is checked after it.
  db::RecordSet ids;
  for (const Money& m : amounts) {
    ids = bnc.query(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] (nome, valor, ativo, data, alterado, fator) "
                                   "VALUES (?, ?, ?, ?, ?, ?) RETURNING [código]"),
                    {m.toString(), QVariant::fromValue(m), true, day, moment, 0.1});
    // RETURNING makes the insert answer like a query: one record set with the one row just
    // written, holding its new number.
    ASSERT_EQ(ids.count(), 1);
    EXPECT_GT(ids[0].toInt(), 0);
  }
  EXPECT_EQ(ids[0].toInt(), 4);  // identities count from 1

  db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM [CADASTRO DE CLIENTES] ORDER BY [código]"));
  ASSERT_EQ(rs.count(), 4);
  // Rows and amounts advance together: the query is ordered by the identity, which follows the
  // order of the inserts, so row i must hold amounts[i].
  for (const Money& m : amounts) {
    EXPECT_EQ(rs.value(QStringLiteral("valor")).value<Money>(), m) << m.toString().toStdString();
    // SQLite has no boolean storage of its own, so the value has to be turned into a bool by the
    // type of the column; a plain integer 1 would pass toBool but fail here.
    EXPECT_EQ(rs.value(QStringLiteral("ativo")).metaType(), QMetaType::fromType<bool>());
    EXPECT_TRUE(rs["ativo"].toBool());
    EXPECT_EQ(rs["data"].toDate(), day);
    EXPECT_EQ(rs["alterado"].toDateTime(), moment);
    EXPECT_DOUBLE_EQ(rs["fator"].toDouble(), 0.1);
    rs.moveNext();
  }
  // Exact sums, and dates compare as dates.
  EXPECT_EQ(db::toMoney(bnc.scalar(QStringLiteral("SELECT SUM(valor) FROM [CADASTRO DE CLIENTES]"))),
            Money::parse(u"1234572.8900").value());
  // Both limits are tight: the date equals the lower one, and 2024-12-31 23:59:58 is two seconds
  // below the upper one, so all four rows count.
  EXPECT_EQ(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE data >= ? AND alterado < ?"),
                       {day, QDateTime(QDate(2025, 1, 1), QTime(0, 0))})
                .toInt(),
            4);
  // Equal dates are not greater. If the column or the parameter carried a time part, a comparison
  // as text could count these rows.
  EXPECT_EQ(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE data > ?"), {day}).toInt(), 0);
  // The date parts work on a Date column and on a DateTime column alike: 2024-02-29 gives the year
  // and month, and the change moment gives day 31.
  EXPECT_EQ(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE ativo = TRUE AND YEAR(data) = 2024 "
                                      "AND MONTH(data) = 2 AND DAY(alterado) = 31"))
                .toInt(),
            4);
  // The date parts of a text that is no date are null.
  if (backend() == db::Backend::Sqlite) {
    // Each text fails in its own way: a day February does not have, a month of one digit, letters,
    // and digits without separators. The function must answer null for them instead of raising an
    // error or reading part of the text.
    for (const char* texto : {"2024-02-30", "2024-2-03", "abc", "20240203"})
      EXPECT_TRUE(bnc.scalar(QStringLiteral("SELECT MONTH(?)"), {QString::fromLatin1(texto)}).isNull()) << texto;
  }
  // This count has to come before the row "vazio" is inserted, since that row also holds false in
  // ATIVO, through its default, and would make it 2.
  bnc.execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET ativo = ? WHERE [código] = 1"), {false});
  EXPECT_EQ(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE ativo = FALSE")).toInt(), 1);
  // Nulls read as null.
  bnc.execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] (nome) VALUES (?)"), {QStringLiteral("vazio")});
  // The row was inserted with a name alone, so every other column shows what the declaration
  // leaves in it.
  rs = bnc.query(QStringLiteral("SELECT * FROM [CADASTRO DE CLIENTES] WHERE nome = ?"), {QStringLiteral("vazio")});
  EXPECT_TRUE(rs["valor"].isNull());
  EXPECT_TRUE(rs["data"].isNull());
  EXPECT_FALSE(rs["ativo"].toBool());  // the declared default
}

// The statements use literals and read no table, so nothing is installed first. They fix one
// meaning for functions that SQLite and PostgreSQL lack or define differently.
TEST_F(DbTest, PortableTextFunctions) {
  const auto& bnc = key(QStringLiteral("BNC"));
  // Trailing spaces are not counted: the text has five characters and the length is 3.
  EXPECT_EQ(bnc.scalar(QStringLiteral("SELECT LEN('abc  ')")).toInt(), 3);
  // CHARINDEX takes the text sought first and counts from 1, with 0 for absent. A third argument
  // moves where the search begins but not where the count does: for 'a' in 'banana' from 3, the
  // "a" at 2 is passed over and the answer is 4. An empty text sought also gives 0.
  EXPECT_EQ(bnc.scalar(QStringLiteral("SELECT CHARINDEX('ÇÃ', 'ação')")).toInt(), 2);
  EXPECT_EQ(bnc.scalar(QStringLiteral("SELECT CHARINDEX('z', 'ação')")).toInt(), 0);
  // Plain ASCII texts, case folded, from a start, at the very end, absent.
  for (const auto& [sql, posicao] : std::vector<std::pair<const char*, int>>{{"SELECT CHARINDEX('devol', 'A DEVOLUCAO')", 3},
                                                                          {"SELECT CHARINDEX('a', 'banana', 3)", 4},
                                                                          {"SELECT CHARINDEX('na', 'banana', 6)", 0},
                                                                          {"SELECT CHARINDEX('NA', 'banana', 5)", 5},
                                                                          {"SELECT CHARINDEX('xyz', 'xy')", 0},
                                                                          {"SELECT CHARINDEX('', 'abc')", 0}})
    EXPECT_EQ(bnc.scalar(QString::fromUtf8(sql)).toInt(), posicao) << sql;
  // UPPER and LOWER change letters only, on plain ASCII as on the rest;
  // NULL stays NULL.
  for (const auto& [sql, texto] : std::vector<std::pair<const char*, const char*>>{
           {"SELECT UPPER('sp 01-a/z@[`{')", "SP 01-A/Z@[`{"},
           {"SELECT LOWER('SP 01-A/Z@[`{')", "sp 01-a/z@[`{"},
           {"SELECT UPPER('')", ""},
           {"SELECT UPPER('são paulo')", "SÃO PAULO"},
           {"SELECT LOWER('SÃO PAULO')", "são paulo"}})
    EXPECT_EQ(bnc.scalar(QString::fromUtf8(sql)).toString(), QString::fromUtf8(texto)) << sql;
  // A null argument must come back as null, not as an empty text, which UPPER('') gives.
  EXPECT_TRUE(bnc.scalar(QStringLiteral("SELECT UPPER(NULL)")).isNull());
  // Without a FROM there is one implied row, so COUNT(*) is 1 if the condition holds and 0 if not.
  // This runs the functions inside a WHERE and not just in the list of results.
  EXPECT_EQ(bnc.scalar(QStringLiteral("SELECT COUNT(*) WHERE UPPER('sp') = 'SP' AND LOWER('Sp') = 'sp'")).toInt(), 1);
  EXPECT_EQ(bnc.scalar(QStringLiteral("SELECT COALESCE(NULL, 'a') || 'b'")).toString(), QStringLiteral("ab"));
  // The difference is taken in either direction, as the clocks of the backend and of the test may
  // not agree to the second. Two minutes allow for that, while a time read in the wrong zone would
  // be off by far more.
  const QDateTime now = db::toDateTime(bnc.scalar(QStringLiteral("SELECT NOW()")));
  EXPECT_LT(std::abs(now.secsTo(QDateTime::currentDateTime())), 120);
}

// PostgreSQL text cannot hold the character zero, while SQLite can store it. The test asks for one
// answer on both: the statement fails with ConversionFailed before any row is changed or searched.
TEST_F(DbTest, ATextHoldingTheNulCharacterIsRefusedAlikeOnBothBackends) {
  install([](db::Schema& s) { declareClients(s); });
  const auto& bnc = key(QStringLiteral("BNC"));
  // This row gives the record set below something to edit, and it would also be found by a search
  // whose value was cut at the zero character.
  bnc.execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] (NOME) VALUES ('ANA')"));
  // Four characters with the zero in third place. Code that took the value as a C string would see
  // "AN" and go on without an error.
  const QString nul = QStringLiteral("AN") + QChar(0) + QStringLiteral("A");
  // Runs one statement and accepts a single outcome: a DbError with this number and the words
  // about the null character. Success is reported as a failure without ending the test, so the
  // remaining cases still run; the trace names the case.
  auto refused = [&](const char* what, const std::function<void()>& statement) {
    SCOPED_TRACE(what);
    try {
      statement();
      ADD_FAILURE() << "accepted";
    } catch (const db::DbError& e) {
      EXPECT_EQ(e.number(), db::err::ConversionFailed);
      EXPECT_TRUE(e.nativeText().contains(QStringLiteral("caractere nulo"))) << e.nativeText().toStdString();
    }
  };
  refused("insert", [&] { bnc.execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] (NOME) VALUES (?)"), {nul}); });
  // Escaping for LIKE does not remove the zero, so a search has to refuse it too. Cut short, the
  // pattern would become '%AN%' and find ANA.
  refused("search", [&] {
    bnc.query(QStringLiteral("SELECT * FROM [CADASTRO DE CLIENTES] WHERE NOME LIKE '%' || ? || '%'"), {db::escapeLike(nul)});
  });
  // The edit and the update are both inside the helper, so the case holds whichever of the two
  // raises the refusal.
  refused("record set", [&] {
    db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM [CADASTRO DE CLIENTES]"));
    rs.set(QStringLiteral("NOME"), nul);
    rs.update();
  });
  // Inside a transaction the refusal leaves the rest of it usable.
  db::Transaction tx(bnc.database());
  // The UPDATE has no WHERE, so had it run, ANA would have been overwritten. PostgreSQL refuses
  // all further statements in a transaction after one fails, unless the failure is contained; the
  // insert of BIA and the commit show that it was.
  refused("in a transaction", [&] { bnc.execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET NOME = ?"), {nul}); });
  bnc.execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] (NOME) VALUES ('BIA')"));
  tx.commit();
  EXPECT_EQ(names(bnc.query(QStringLiteral("SELECT NOME FROM [CADASTRO DE CLIENTES] ORDER BY NOME"))),
            (QStringList{QStringLiteral("ANA"), QStringLiteral("BIA")}));
}

// BNC works in mestre1 and BNC3 in mestre2, and just mestre1 has the table ORDEM. The name has to
// be resolved in the catalog of the key that runs the statement.
TEST_F(DbTest, AnUnqualifiedNameNeverFallsThroughToAnotherCatalog) {
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre1"), QStringLiteral("ORDEM"))
        .col(QStringLiteral("n"), ColumnType::Int32)
        .key({QStringLiteral("n")});
  });
  const auto& bnc = key(QStringLiteral("BNC"));
  bnc.execute(QStringLiteral("INSERT INTO ORDEM (n) VALUES (1), (2)"));

  // Through BNC3 (mestre2) the table does not exist: the delete fails.
  try {
    // SQLite left to itself looks an unqualified name up in every attached database, so this
    // delete would find and empty the table of mestre1. The layer must fail it as a command on a
    // table that does not exist.
    key(QStringLiteral("BNC3")).execute(QStringLiteral("DELETE FROM ORDEM"));
    ADD_FAILURE() << "the delete reached another catalog";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.number(), db::err::CommandError);
  }
  // Named explicitly, another catalog is reachable.
  EXPECT_EQ(key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT COUNT(*) FROM mestre1.dbo.ORDEM")).toInt(), 2);
  // The two rows are still there, so the failed delete did not reach them.
  EXPECT_EQ(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM")).toInt(), 2);
}

// A second barrier beneath the one above: it does not depend on how the names in a statement were
// resolved, but on the catalogs the statement really touches when SQLite prepares it.
TEST_F(DbTest, TheEmbeddedGuardRefusesStatementsThatTouchOtherCatalogs) {
  if (backend() != db::Backend::Sqlite) GTEST_SKIP() << "the guard is SQLite's authorizer";
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre1"), QStringLiteral("ORDEM"))
        .col(QStringLiteral("n"), ColumnType::Int32)
        .key({QStringLiteral("n")});
  });
  key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO ORDEM (n) VALUES (1)"));
  // An unqualified name SQLite would resolve in mestre1, run as allowed to touch mestre2 only.
  const QSet<QString> only{QStringLiteral("mestre2")};
  // executeNative sends the SQL as it stands, so the handling of names that a key gives its
  // statements does not apply here. What refuses the delete is the set of allowed catalogs, passed
  // by pointer as the last argument.
  try {
    database().executeNative(QStringLiteral("DELETE FROM ordem"), {QVariant()}, &only);
    ADD_FAILURE() << "the guard let it through";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.number(), db::err::PermissionDenied);
  }
  // Read through the key that owns the table, the row must still exist: the refusal came before
  // any deletion.
  EXPECT_EQ(key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM")).toInt(), 1);
}

// Two keys on different catalogs, and a procedure run between their statements, must succeed or
// fail as one. NOTA has a key and FILA has none, so the failure in the first save can come from
// the second insert into NOTA and not from the copy.
TEST_F(DbTest, KeysShareOneTransactionScope) {
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre1"), QStringLiteral("NOTA"))
        .col(QStringLiteral("n"), ColumnType::Int32)
        .key({QStringLiteral("n")});
    s.table(QStringLiteral("mestre2"), QStringLiteral("FILA")).col(QStringLiteral("n"), ColumnType::Int32);
  });
  // A procedure of mestre2 that sees the caller's uncommitted row and copies it.
  db::procedures().add(
      QStringLiteral("mestre2"), QStringLiteral("COPIA_NOTA"), {{QStringLiteral("@n"), ColumnType::Int32}},
      [](db::ProcedureCall& call) {
        // The connection of the call belongs to the procedure's own catalog: FILA is found without
        // a qualifier, while NOTA has to be named with mestre1.
        const auto& c = call.connection();
        // If the caller's row could not be seen, this would raise CommandError, and the first save
        // below, which expects IntegrityViolation, would report it.
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM mestre1.NOTA WHERE n = ?"), {call.value(0)}).toInt() != 1)
          throw db::DbError(db::err::CommandError, QStringLiteral("nota não visível"));
        c.execute(QStringLiteral("INSERT INTO FILA (n) VALUES (?)"), {call.value(0)});
      });
  const auto& bnc = key(QStringLiteral("BNC"));
  const auto& bnc3 = key(QStringLiteral("BNC3"));
  // The procedure was registered as mestre2 and COPIA_NOTA; it is looked up in the opposite case
  // to show that the search ignores it.
  const db::Procedure* copy = db::procedures().find(QStringLiteral("MESTRE2"), QStringLiteral("copia_nota"));
  ASSERT_NE(copy, nullptr);

  // A save that fails after the procedure ran: both catalogs roll back.
  try {
    // Opened on the database behind BNC, yet it covers the work of BNC3 as well, since the keys
    // share that database. The duplicate insert throws before the commit, and leaving the block
    // undoes the transaction.
    db::Transaction tx(bnc.database());
    bnc.execute(QStringLiteral("INSERT INTO NOTA (n) VALUES (?)"), {7});
    db::runProcedure(bnc3, *copy, {QVariant(7)});
    bnc.execute(QStringLiteral("INSERT INTO NOTA (n) VALUES (?)"), {7});  // duplicate key
    tx.commit();
    ADD_FAILURE() << "the duplicate was accepted";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.number(), db::err::IntegrityViolation);
  }
  // Both tables must be empty: the note 7 itself, and the copy that the procedure had already
  // written to the other catalog.
  EXPECT_EQ(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM NOTA")).toInt(), 0);
  EXPECT_EQ(bnc3.scalar(QStringLiteral("SELECT COUNT(*) FROM FILA")).toInt(), 0);

  // The same save without the failure commits both.
  {
    // The same steps without the repeated insert. FILA then holds 8 alone, which also shows that
    // nothing of the 7 remained.
    db::Transaction tx(bnc.database());
    bnc.execute(QStringLiteral("INSERT INTO NOTA (n) VALUES (?)"), {8});
    db::runProcedure(bnc3, *copy, {QVariant(8)});
    tx.commit();
  }
  EXPECT_EQ(bnc3.scalar(QStringLiteral("SELECT n FROM FILA")).toInt(), 8);
}

namespace {
// A table of numbers, each once.
void declaranota(db::Schema& s) {
  // The key on n is what the tests below use to make a statement fail at will: inserting a number
  // twice breaks it.
  s.table(QStringLiteral("mestre1"), QStringLiteral("NOTA")).col(QStringLiteral("n"), ColumnType::Int32).key({QStringLiteral("n")});
}
}  // namespace

// A failed statement must cost itself and nothing else, at any point of a transaction. PostgreSQL
// would otherwise refuse everything after the first error, so failures are placed after each kind
// of step that might disturb the recovery: another failure, an inner level kept, one undone, reads
// and locks.
TEST_F(DbTest, AFailedStatementInsideATransactionLeavesTheRestOfIt) {
  install(declaranota);
  const auto& bnc = key(QStringLiteral("BNC"));
  auto insere = [&](int n) { bnc.execute(QStringLiteral("INSERT INTO NOTA (n) VALUES (?)"), {n}); };
  db::Transaction tx(bnc.database());
  insere(1);
  insere(2);
  EXPECT_THROW(insere(1), db::DbError);
  EXPECT_THROW(insere(1), db::DbError);  // twice in a row
  {
    // A failure opening an inner level, then inner work that is kept.
    db::Transaction interna(bnc.database());
    // The failing insert is the first statement of the inner level, so there is no earlier work in
    // that level to return to; the 3 that follows must still be accepted and kept.
    EXPECT_THROW(insere(2), db::DbError);
    insere(3);
    interna.commit();
  }
  // A failure right after the inner level keeps what the inner level did.
  EXPECT_THROW(insere(3), db::DbError);
  {
    // Left without a commit, so its end undoes the 4 and nothing of the outer level.
    db::Transaction desfeita(bnc.database());
    insere(4);
  }
  // After an inner level rolled back, a failure keeps the outer work.
  EXPECT_THROW(insere(1), db::DbError);
  insere(5);
  // Reads between changes, failed reads and locks taken: a failure after
  // them still keeps every change before it.
  const auto conta = [&] { return bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM NOTA")).toInt(); };
  insere(6);
  // The rows so far are 1, 2, 3, 5 and 6. The count stays 5 after the next failure, so a change
  // made just before a read is not lost with the statement that fails after it.
  EXPECT_EQ(conta(), 5);
  EXPECT_THROW(insere(6), db::DbError);
  EXPECT_EQ(conta(), 5);
  // A read can fail too, here on a column that does not exist, and must be contained like a failed
  // change.
  EXPECT_THROW(bnc.scalar(QStringLiteral("SELECT nada FROM NOTA")), db::DbError);
  // The same lock is asked for twice within one transaction; the second request must not wait for
  // the first, which is held until the commit.
  db::lockUntilCommit(bnc.database(), QStringLiteral("nota"));
  db::lockUntilCommit(bnc.database(), QStringLiteral("nota"));
  EXPECT_THROW(insere(6), db::DbError);
  insere(7);
  tx.commit();
  // Read after the commit, the result is the whole account: 4 went with its inner level, each
  // repeated insert left no second row, and all the rest stayed.
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT n FROM NOTA ORDER BY n"));
  QList<int> ns;
  for (int i = 0; i < rs.count(); ++i) ns << rs.valueAt(i, 0).toInt();
  EXPECT_EQ(ns, (QList<int>{1, 2, 3, 5, 6, 7}));
}

// An AllOrNothing level does not isolate its own statements: after a failure in it, the caller has
// to leave it uncommitted. An ordinary level opened inside it brings the isolation back for the
// statements it holds.
TEST_F(DbTest, AnAllOrNothingLevelIsUndoneWholeWhileItsInnerLevelsLetAStatementFailAlone) {
  install(declaranota);
  const auto& bnc = key(QStringLiteral("BNC"));
  auto insere = [&](int n) { bnc.execute(QStringLiteral("INSERT INTO NOTA (n) VALUES (?)"), {n}); };
  auto notas = [&] {
    const db::RecordSet rs = bnc.query(QStringLiteral("SELECT n FROM NOTA ORDER BY n"));
    QList<int> ns;
    for (int i = 0; i < rs.count(); ++i) ns << rs.valueAt(i, 0).toInt();
    return ns;
  };
  {
    // The repeated 1 fails inside the ordinary inner level, so that level can go on to insert 2
    // and commit, and the outer one still takes 3.
    db::Transaction tx(bnc.database(), db::Transaction::AllOrNothing);
    insere(1);
    {
      db::Transaction interna(bnc.database());
      EXPECT_THROW(insere(1), db::DbError);
      insere(2);
      interna.commit();
    }
    insere(3);
    tx.commit();
  }
  EXPECT_EQ(notas(), (QList<int>{1, 2, 3}));
  {
    // A failure: the caller undoes the level, and nothing of it stays.
    db::Transaction tx(bnc.database(), db::Transaction::AllOrNothing);
    // The first 4 succeeds and the second fails. The block ends without a commit, so the good
    // insert goes as well and the list stays at 1, 2, 3.
    insere(4);
    EXPECT_THROW(insere(4), db::DbError);
  }
  EXPECT_EQ(notas(), (QList<int>{1, 2, 3}));
  // Nested under an ordinary level, the outer level's work survives the
  // inner one's undoing.
  {
    db::Transaction tx(bnc.database());
    insere(5);
    {
      // Here the order is turned round: the strict level is inside an ordinary one. Undoing it
      // takes the 6 away but must return the outer level to a usable state, with 5 kept and 7
      // still accepted.
      db::Transaction tudo(bnc.database(), db::Transaction::AllOrNothing);
      insere(6);
      EXPECT_THROW(insere(6), db::DbError);
    }
    insere(7);
    tx.commit();
  }
  EXPECT_EQ(notas(), (QList<int>{1, 2, 3, 5, 7}));
}

// A key that was not defined and a key that was closed give the same error number, so a caller can
// treat both as a connection that is not open.
TEST_F(DbTest, UnknownOrClosedKeysAreRefused) {
  try {
    db::connections().get(QStringLiteral("BNC9"));
    ADD_FAILURE();
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.number(), db::err::ConnectionClosed);
  }
  // Closed in upper case and then used in lower case: both spellings mean the same key.
  db::connections().close(QStringLiteral("BNC4"));
  try {
    key(QStringLiteral("bnc4")).scalar(QStringLiteral("SELECT 1"));
    ADD_FAILURE();
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.number(), db::err::ConnectionClosed);
  }
  // The other keys go on working on the same physical connection.
  EXPECT_EQ(key(QStringLiteral("BNC5")).scalar(QStringLiteral("SELECT 1")).toInt(), 1);
}

// Defining a key records the name of its catalog without checking it; the failure comes at the
// open. A separate ConnectionSet with the settings of the test database is used, so the catalog is
// the one thing missing and the shared keys are left alone.
TEST_F(DbTest, AMissingCatalogCannotBeOpened) {
  db::ConnectionSet set;
  set.setServer(testDatabase().settings());
  set.define(QStringLiteral("X"), QStringLiteral("nao_existe"));
  try {
    set.open(QStringLiteral("X"));
    ADD_FAILURE();
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.number(), db::err::GeneralFailure);
  }
}

// The test works on a database of its own in a temporary folder, because it inspects the files on
// disk, including one that exists just while a write is open.
TEST_F(DbTest, EmbeddedCatalogsAreReadableByTheirOwnerOnly) {
  if (backend() != db::Backend::Sqlite) GTEST_SKIP() << "the server keeps its own files";
  // Whatever the umask lets through, the files are 0600.
  const mode_t before = ::umask(0);
  QTemporaryDir dir;
  db::ServerSettings s;
  s.dataFolder = dir.path();
  auto d = db::Database::open(s);
  // Created in upper case, the catalog becomes the file senhas.db: names are brought to lower case
  // on disk.
  d->createCatalog(QStringLiteral("SENHAS"));
  d->executeNative(QStringLiteral("CREATE TABLE senhas.t (x INTEGER)"));
  // A write in progress: its journal takes the catalog's permissions.
  d->begin();
  // The journal lies beside the catalog while this transaction is open, so the files have to be
  // listed and checked before the rollback below removes it.
  d->executeNative(QStringLiteral("INSERT INTO senhas.t VALUES (1)"));
  // The pattern ends in a wildcard so that it takes in senhas.db-journal besides the plain .db
  // files.
  const QStringList files = QDir(dir.path()).entryList({QStringLiteral("*.db*")}, QDir::Files);
  for (const char* f : {"senhas.db", "senhas.db-journal", "tarvendo.db"}) EXPECT_TRUE(files.contains(QLatin1String(f))) << f;
  for (const QString& f : files) {
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(f)).constData(), &st), 0) << f.toStdString();
    // The mask drops the bits for the kind of file and keeps the permissions: read and write for
    // the owner, nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << f.toStdString();
  }
  d->rollback();
  ::umask(before);
}

// Installs two versions of a declaration over the same database, with a row written in between.
// The second run has to bring the structure up to date without losing or adding rows in the table
// that existed.
TEST_F(DbTest, ALaterVersionAddsMissingTablesAndColumnsAndKeepsRows) {
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre3"), QStringLiteral("NAVIOS"))
        .col(QStringLiteral("id"), ColumnType::Identity)
        .col(QStringLiteral("nome"), ColumnType::Text, 40);
  });
  key(QStringLiteral("BNC4")).execute(QStringLiteral("INSERT INTO NAVIOS (nome) VALUES (?)"), {QStringLiteral("Netuno")});
  install([](db::Schema& s) {
    // NAVIOS exists with a row by now. The new column bandeira refuses null, so its default has to
    // fill the old row as the column is added. The seed row belongs to the creation of a table and
    // must not appear here.
    s.table(QStringLiteral("mestre3"), QStringLiteral("NAVIOS"))
        .col(QStringLiteral("id"), ColumnType::Identity)
        .col(QStringLiteral("nome"), ColumnType::Text, 40)
        .col(QStringLiteral("bandeira"), ColumnType::Text, 20)
        .notNull()
        .def(QStringLiteral("BR"))
        .col(QStringLiteral("arqueacao"), ColumnType::Money)
        .seed({QStringLiteral("nome")}, {{QStringLiteral("Tritão")}})
        .index({QStringLiteral("nome"), QStringLiteral("bandeira")})
        .fillFactor(40);
    // Reference rows go only into a table being created.
    s.table(QStringLiteral("mestre3"), QStringLiteral("BALSAS"))
        .col(QStringLiteral("id"), ColumnType::Identity)
        .col(QStringLiteral("modelo"), ColumnType::Text, 20)
        .seed({QStringLiteral("modelo")}, {{QStringLiteral("SOLAS A")}, {QStringLiteral("D'OR")}})
        .fillFactor(60);
  });
  db::RecordSet rs = key(QStringLiteral("BNC4")).query(QStringLiteral("SELECT * FROM NAVIOS"));
  // One row means that Netuno survived and that Tritão, the seed declared for a table that already
  // existed, was not inserted.
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["nome"].text(), QStringLiteral("Netuno"));
  EXPECT_EQ(rs["bandeira"].text(), QStringLiteral("BR"));
  EXPECT_TRUE(rs["arqueacao"].isNull());
  // BALSAS is new in this version, so both of its seed rows go in. One holds an apostrophe, which
  // would break a statement that put the value into its text without quoting it properly.
  EXPECT_EQ(key(QStringLiteral("BNC4")).scalar(QStringLiteral("SELECT COUNT(*) FROM BALSAS")).toInt(), 2);
  EXPECT_EQ(key(QStringLiteral("BNC4"))
                .scalar(QStringLiteral("SELECT COUNT(*) FROM BALSAS WHERE modelo = ?"), {QStringLiteral("D'OR")})
                .toInt(),
            1);
  // An index declared later is added to the table that exists.
  const db::Rows indexes =
      backend() == db::Backend::Sqlite
          ? database().selectNative(
                QStringLiteral("SELECT name FROM \"mestre3\".sqlite_master WHERE type = 'index' AND tbl_name = 'navios'"))
          : database().selectNative(
                QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = 'mestre3' AND tablename = 'navios'"));
  QStringList names;
  // The values of a native result lie in one flat list, row after row. With a single column
  // selected, each value is the name of an index.
  for (const QVariant& v : indexes.values) names << v.toString();
  EXPECT_TRUE(names.contains(QStringLiteral("navios por nome bandeira"))) << names.join(u',').toStdString();
  // So is a page fill declared later; a new table is made with its own.
  if (backend() == db::Backend::Postgres) {
    const db::Rows opcoes = database().selectNative(
        QStringLiteral("SELECT c.relname, array_to_string(c.reloptions, ',') FROM pg_class c JOIN pg_namespace n "
                       "ON n.oid = c.relnamespace WHERE n.nspname = 'mestre3' AND c.relname IN ('navios', 'balsas') "
                       "ORDER BY c.relname"));
    ASSERT_EQ(opcoes.rowCount, 2);
    // Two columns a row in the flat list: name and options of the first table at 0 and 1, of the
    // second at 2 and 3. Sorted by name, balsas comes first, so its 60 is at 1 and the 40 of
    // navios at 3.
    EXPECT_EQ(opcoes.values.at(1).toString(), QStringLiteral("fillfactor=60"));
    EXPECT_EQ(opcoes.values.at(3).toString(), QStringLiteral("fillfactor=40"));
  }
}

TEST_F(DbTest, ARevisedDeliveredRowIsChangedWhereItStillHoldsTheOldValuesOnly) {
  // Builds either version of the table: the name the delivered row should have, and whether a
  // revision from OS1 to OS3 is declared with it.
  const auto declara = [](db::Schema& s, const char* nome, bool revisa) {
    db::TableBuilder t = s.table(QStringLiteral("mestre2"), QStringLiteral("RELATORIOS"));
    t.col(QStringLiteral("DESCRICAO"), ColumnType::Text, 50)
        .col(QStringLiteral("NOME"), ColumnType::Text, 10)
        .seed({QStringLiteral("DESCRICAO"), QStringLiteral("NOME")}, {{QStringLiteral("Ordens"), QString::fromLatin1(nome)}});
    // The revision gives the columns, then the old values, then the new ones. A row counts as the
    // delivered one when all the old values match, not just the name.
    if (revisa)
      t.revise({QStringLiteral("DESCRICAO"), QStringLiteral("NOME")}, {QStringLiteral("Ordens"), QStringLiteral("OS1")},
               {QStringLiteral("Ordens"), QStringLiteral("OS3")});
  };
  install([&](db::Schema& s) { declara(s, "OS1", false); });
  const db::Connection& c = key(QStringLiteral("BNC3"));
  // A user's own row under the old name stays as it is.
  c.execute(QStringLiteral("INSERT INTO RELATORIOS (DESCRICAO, NOME) VALUES (?, ?)"), {QStringLiteral("Minhas"), QStringLiteral("OS1")});
  // The seed now says OS3, but the table exists and seeds go into new tables alone, so the
  // revision is what changes the row. Run again, it finds no row that still holds "Ordens" with
  // "OS1".
  install([&](db::Schema& s) { declara(s, "OS3", true); });
  install([&](db::Schema& s) { declara(s, "OS3", true); });  // a second run changes nothing more
  QStringList linhas;
  for (db::RecordSet rs = c.query(QStringLiteral("SELECT DESCRICAO, NOME FROM RELATORIOS ORDER BY DESCRICAO")); !rs.eof(); rs.moveNext())
    linhas << rs["DESCRICAO"].text() + u' ' + rs["NOME"].text();
  // "Minhas" shares the name OS1 but not the description, so it does not match the old values and
  // keeps its own.
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("Minhas OS1"), QStringLiteral("Ordens OS3")}));
}

// The table starts without an identity and holds three rows when the later version declares one.
// Those rows must be kept and each must receive a number.
TEST_F(DbTest, ATableThatNowDeclaresAnIdentityKeyKeepsItsRowsAndNumbersThem) {
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre"), QStringLiteral("ITENS DE TRABALHO"))
        .col(QStringLiteral("NUMERO"), ColumnType::Text, 10)
        .col(QStringLiteral("VALOR"), ColumnType::Money)
        .index({QStringLiteral("NUMERO")});
  });
  const db::Connection& c = key(QStringLiteral("BNC1"));
  for (const char* n : {"1", "2", "3"})
    c.execute(QStringLiteral("INSERT INTO [ITENS DE TRABALHO] (NUMERO, VALOR) VALUES (?, ?)"), {QString::fromLatin1(n), QVariant::fromValue(Money::fromUnits(150))});
  install([](db::Schema& s) {
    // The new id stands between two columns that already exist. Rows carried over by position
    // instead of by name would put amounts in the wrong column, which the check of VALOR below
    // would show.
    s.table(QStringLiteral("mestre"), QStringLiteral("ITENS DE TRABALHO"))
        .col(QStringLiteral("NUMERO"), ColumnType::Text, 10)
        .col(QStringLiteral("id"), ColumnType::Identity)
        .col(QStringLiteral("VALOR"), ColumnType::Money)
        .col(QStringLiteral("servico"), ColumnType::Bool)
        .def(false)
        .index({QStringLiteral("NUMERO"), QStringLiteral("id")});
  });
  db::RecordSet rs = c.query(QStringLiteral("SELECT NUMERO, id, VALOR, servico FROM [ITENS DE TRABALHO] ORDER BY NUMERO"));
  ASSERT_EQ(rs.count(), 3);
  // Collected in a set because the numbers need to be distinct, while the order in which old rows
  // receive them is left open. Three rows and three entries mean no number was given twice.
  QSet<qint64> ids;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    EXPECT_FALSE(rs["id"].isNull());
    ids.insert(rs["id"].toInt());
    EXPECT_EQ(rs["VALOR"].toMoney(), Money::fromUnits(150));
    EXPECT_FALSE(rs["servico"].toBool());
  }
  EXPECT_EQ(ids.size(), 3);
  // A new row gets a number of its own, and the declared index is there.
  db::RecordSet novo = c.query(QStringLiteral("INSERT INTO [ITENS DE TRABALHO] (NUMERO) VALUES (?) RETURNING id"),
                               {QStringLiteral("4")});
  ASSERT_EQ(novo.count(), 1);
  // The numbering has to go on after those handed to the old rows; a counter that began again at 1
  // could repeat one of them.
  EXPECT_FALSE(ids.contains(novo[0].toInt()));
  const db::Rows indexes =
      backend() == db::Backend::Sqlite
          ? database().selectNative(QStringLiteral(
                "SELECT name FROM \"mestre\".sqlite_master WHERE type = 'index' AND tbl_name = 'itens de trabalho'"))
          : database().selectNative(QStringLiteral(
                "SELECT indexname FROM pg_indexes WHERE schemaname = 'mestre' AND tablename = 'itens de trabalho'"));
  QStringList nomes;
  for (const QVariant& v : indexes.values) nomes << v.toString();
  EXPECT_TRUE(nomes.contains(QStringLiteral("itens de trabalho por numero id"))) << nomes.join(u',').toStdString();
}

// Two indexes on the same columns must exist side by side: the full one, and one limited to rows
// whose quantity is above zero. The second is recognised by the condition in its definition, not
// by its name.
TEST_F(DbTest, APositiveIndexHoldsTheRowsAboveZeroBesideTheFullIndexOfItsColumns) {
  // Long names: PostgreSQL cuts both at 63 bytes, and each keeps its own.
  const auto declara = [](bool positivo) {
    // The declaration is returned as a function and runs after this call has ended, so it keeps
    // its own copy of the flag.
    return [positivo](db::Schema& s) {
      auto t = s.table(QStringLiteral("mestre3"), QStringLiteral("SALDOS DOS LOTES DE TESTE"))
                   .col(QStringLiteral("CODIGO DO PRODUTO"), ColumnType::Text, 5)
                   .col(QStringLiteral("DATA LANCAMENTO"), ColumnType::DateTime)
                   .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
                   .index({QStringLiteral("CODIGO DO PRODUTO"), QStringLiteral("DATA LANCAMENTO")});
      if (positivo)
        t.positiveIndex({QStringLiteral("CODIGO DO PRODUTO"), QStringLiteral("DATA LANCAMENTO")}, QStringLiteral("QUANTIDADE"));
    };
  };
  install(declara(false));
  install(declara(true));  // an older database gets it from the structure update
  // Each row gives a name and a definition. On SQLite the test on sql leaves out the indexes it
  // makes by itself, which have no text; on PostgreSQL the unique ones are left out.
  const db::Rows r =
      backend() == db::Backend::Sqlite
          ? database().selectNative(QStringLiteral("SELECT name, sql FROM \"mestre3\".sqlite_master WHERE type = 'index' "
                                                   "AND tbl_name = 'saldos dos lotes de teste' AND sql IS NOT NULL"))
          : database().selectNative(QStringLiteral("SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = 'mestre3' "
                                                   "AND tablename = 'saldos dos lotes de teste' AND indexdef NOT LIKE 'CREATE UNIQUE%'"));
  QStringList condicoes;
  for (int i = 0; i < r.rowCount; ++i) {
    const QString sql = r.values[size_t(i) * 2 + 1].toString();
    // The definition is the second of two values, so row i has it at 2i + 1. What follows " WHERE
    // ", seven characters, is the condition; an index without one adds an empty text. Parentheses
    // and quotes are removed because the backends write them differently.
    const qsizetype onde = sql.indexOf(QStringLiteral(" WHERE "), 0, Qt::CaseInsensitive);
    condicoes << (onde < 0 ? QString() : sql.mid(onde + 7).remove(u'(').remove(u')').remove(u'"'));
  }
  condicoes.sort();
  ASSERT_EQ(condicoes.size(), 2) << condicoes.join(u',').toStdString();
  EXPECT_EQ(condicoes[0], QString());
  // Sorting puts the empty condition of the full index first. The other is compared by its
  // beginning, as PostgreSQL may add a type after the zero.
  EXPECT_TRUE(condicoes[1].startsWith(QStringLiteral("quantidade > 0"))) << condicoes[1].toStdString();
}

TEST_F(DbTest, ARetiredIndexIsDroppedFromAnOlderDatabaseAndTheOthersStay) {
  // A name longer than PostgreSQL's 63 bytes, as the stock lots' was.
  const QStringList longa{QStringLiteral("CODIGO DO PRODUTO"), QStringLiteral("DATA LANCAMENTO"), QStringLiteral("QUANTIDADE")};
  const auto declara = [&](bool retirado) {
    return [&, retirado](db::Schema& s) {
      auto t = s.table(QStringLiteral("mestre3"), QStringLiteral("LOTES RETIRADOS DE TESTE"))
                   .col(QStringLiteral("CODIGO DO PRODUTO"), ColumnType::Text, 5)
                   .col(QStringLiteral("DATA LANCAMENTO"), ColumnType::DateTime)
                   .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
                   .index({QStringLiteral("CODIGO DO PRODUTO")});
      // The same columns are declared either as an index or as a retired one. Leaving the index
      // out of the declaration is a different thing from retiring it: the retirement is what names
      // the index to be dropped.
      if (retirado)
        t.retiredIndex(longa);
      else
        t.index(longa);
    };
  };
  const auto indices = [&] {
    const db::Rows r =
        backend() == db::Backend::Sqlite
            ? database().selectNative(QStringLiteral("SELECT name FROM \"mestre3\".sqlite_master WHERE type = 'index' "
                                                     "AND tbl_name = 'lotes retirados de teste' AND sql IS NOT NULL"))
            : database().selectNative(
                  QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = 'mestre3' "
                                 "AND tablename = 'lotes retirados de teste' AND indexdef NOT LIKE 'CREATE UNIQUE%'"));
    QStringList nomes;
    for (const QVariant& v : r.values) nomes << v.toString();
    nomes.sort();
    return nomes;
  };
  install(declara(false));
  // Both indexes must exist before the update; otherwise the check after it could pass without
  // anything having been dropped.
  ASSERT_EQ(indices().size(), 2) << indices().join(u',').toStdString();
  install(declara(true));  // the newer program's structure update
  EXPECT_EQ(indices(), QStringList{QStringLiteral("lotes retirados de teste por codigo do produto")});
  install(declara(true));  // and again, with nothing left to drop
  EXPECT_EQ(indices().size(), 1);
}

// The refusal concerns the repeated value and not the table: the next number is accepted after it,
// and two rows remain.
TEST_F(DbTest, AUniqueIndexRefusesASecondRowWithTheSameValues) {
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre3"), QStringLiteral("NUMEROS"))
        .col(QStringLiteral("id"), ColumnType::Identity)
        .col(QStringLiteral("ordem"), ColumnType::Text, 13)
        .unique({QStringLiteral("ordem")});
  });
  const db::Connection& bnc4 = key(QStringLiteral("BNC4"));
  const QString insere = QStringLiteral("INSERT INTO NUMEROS (ordem) VALUES (?)");
  bnc4.execute(insere, {QStringLiteral("0001324005")});
  EXPECT_THROW(bnc4.execute(insere, {QStringLiteral("0001324005")}), db::DbError);
  bnc4.execute(insere, {QStringLiteral("0001324006")});
  EXPECT_EQ(bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM NUMEROS")).toInt(), 2);
}

TEST_F(DbTest, ReferenceDataFillsOnlyTablesWithoutRowsWholeOrNotAtAll) {
  // Two values a row: 450 rows to a statement. Each row holds n and 2n, so
  // a row split across statements or shifted by a column shows.
  const int sizes[] = {1, 450, 451, 901};
  // Makes the rows (n, 2n) for n from 1 to count. The row numbered bad gets one value instead of
  // two; the default 0 matches no row, since n starts at 1.
  const auto rows = [](int count, int bad = 0) {
    std::vector<QVariantList> r;
    for (int n = 1; n <= count; ++n) r.push_back(n == bad ? QVariantList{n} : QVariantList{n, 2 * n});
    return r;
  };
  // The functions that give the rows are called later, by the fill, after this declaration has
  // returned. Each keeps its own copy of size, and refers to rows, which lives until the end of
  // the test.
  install([&](db::Schema& s) {
    for (int size : sizes)
      s.table(QStringLiteral("mestre3"), QStringLiteral("REF%1").arg(size))
          .col(QStringLiteral("n"), ColumnType::Int32)
          .col(QStringLiteral("dobro"), ColumnType::Int32)
          .reference({QStringLiteral("n"), QStringLiteral("dobro")}, QStringLiteral("1"), [&rows, size] { return rows(size); });
    s.table(QStringLiteral("mestre3"), QStringLiteral("CHEIA"))
        .col(QStringLiteral("n"), ColumnType::Int32)
        .col(QStringLiteral("dobro"), ColumnType::Int32)
        .reference({QStringLiteral("n"), QStringLiteral("dobro")}, QStringLiteral("1"), [&rows] { return rows(3); });
  });
  const auto& bnc4 = key(QStringLiteral("BNC4"));
  // The condition is joined to the SQL as it stands, so a caller passes it with its leading space
  // and the word WHERE; without one the whole table is counted.
  const auto count = [&](const QString& table, const QString& where = QString()) {
    return bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]%2").arg(table, where)).toInt();
  };
  // Creating the tables alone leaves them empty (tests create only what they use).
  EXPECT_EQ(count(QStringLiteral("REF451")), 0);
  // The row has dobro 0, which none of the reference rows has, and makes CHEIA a table already in
  // use before the fill.
  bnc4.execute(QStringLiteral("INSERT INTO CHEIA (n, dobro) VALUES (7, 0)"));

  db::fillReferenceData(database(), db::schema().tables());
  for (int size : sizes) {
    const QString table = QStringLiteral("REF%1").arg(size);
    // The number of rows that keep the relation shows that no pair was shifted; the count of
    // distinct n shows that no row was sent twice in place of another.
    EXPECT_EQ(count(table, QStringLiteral(" WHERE dobro = 2 * n")), size) << size;
    EXPECT_EQ(bnc4.scalar(QStringLiteral("SELECT COUNT(DISTINCT n) FROM [%1]").arg(table)).toInt(), size) << size;
  }
  EXPECT_EQ(count(QStringLiteral("CHEIA")), 1);  // a table with a row keeps it, alone

  // Again: every table has rows now, nothing is added.
  db::fillReferenceData(database(), db::schema().tables());
  EXPECT_EQ(count(QStringLiteral("REF901")), 901);

  // A row of the wrong width, in the second statement, refuses the whole fill.
  install([&](db::Schema& s) {
    s.table(QStringLiteral("mestre3"), QStringLiteral("TORTA"))
        .col(QStringLiteral("n"), ColumnType::Int32)
        .col(QStringLiteral("dobro"), ColumnType::Int32)
        .reference({QStringLiteral("n"), QStringLiteral("dobro")}, QStringLiteral("1"), [&rows] { return rows(600, 500); });
  });
  // With 450 rows to a statement, row 500 falls in the second one, after rows 1 to 450 were sent.
  // The count of zero shows that those are undone too. Just this table is passed, so the others
  // play no part.
  EXPECT_THROW(db::fillReferenceData(database(), {db::schema().find(QStringLiteral("mestre3"), QStringLiteral("TORTA"))}),
               db::DbError);
  EXPECT_EQ(count(QStringLiteral("TORTA")), 0);
}

// The same text is run before and after another connection changes the table. PostgreSQL refuses a
// prepared statement whose result columns have changed, so the layer has to prepare it again
// without the caller noticing.
TEST_F(DbTest, ACachedStatementSeesColumnsAnotherStationAdded) {
  install(
      [](db::Schema& s) { s.table(QStringLiteral("mestre1"), QStringLiteral("T")).col(QStringLiteral("a"), ColumnType::Int32); });
  const auto& bnc = key(QStringLiteral("BNC"));
  bnc.execute(QStringLiteral("INSERT INTO T (a) VALUES (1)"));
  EXPECT_EQ(bnc.query(QStringLiteral("SELECT * FROM T")).fieldCount(), 1);
  // Stands for another station: a connection of its own, which has to open the catalog itself. Its
  // native statements name the table in lower case, as it is stored.
  auto other = testDatabase().connect();
  other->openCatalog(QStringLiteral("mestre1"));
  other->executeNative(QStringLiteral(R"(ALTER TABLE "mestre1"."t" ADD COLUMN "b" INTEGER)"));
  other->executeNative(QStringLiteral(R"(UPDATE "mestre1"."t" SET "b" = 2)"));
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM T"));
  ASSERT_EQ(rs.fieldCount(), 2);
  EXPECT_EQ(rs["b"].toInt(), 2);
}

// A row copy between a table and a staging table lists the columns both
// declare, less the target's identities; an undeclared table is named.
TEST_F(DbTest, RowCopiesListTheDeclaredColumnsBothTablesShare) {
  // The two tables share the identity and the name column, which is spelled differently in each,
  // and each has one column the other lacks.
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre3"), QStringLiteral("VIVA"))
        .col(QStringLiteral("ID"), ColumnType::Identity)
        .col(QStringLiteral("nome"), ColumnType::Text, 20)
        .col(QStringLiteral("so aqui"), ColumnType::Int32);
    s.table(QStringLiteral("mestre2"), QStringLiteral("VIVA"))
        .col(QStringLiteral("ID"), ColumnType::Identity)
        .col(QStringLiteral("NOME"), ColumnType::Text, 20)
        .col(QStringLiteral("so la"), ColumnType::Int32);
  });
  const db::TableDef& viva = db::declaredTable(QStringLiteral("MESTRE3"), QStringLiteral("viva"));
  const db::TableDef& copia = db::declaredTable(QStringLiteral("mestre2"), QStringLiteral("VIVA"));
  // The full list keeps the order and spelling of the declaration, with brackets that allow for
  // the space in a name. The shared list leaves out ID, as the target numbers its own rows, and
  // writes the name as the target declares it.
  EXPECT_EQ(db::columnList(viva), QStringLiteral("[ID], [nome], [so aqui]"));
  EXPECT_EQ(db::sharedColumnList(viva, copia), QStringLiteral("[NOME]"));

  const auto& bnc4 = key(QStringLiteral("BNC4"));
  bnc4.execute(QStringLiteral("INSERT INTO VIVA (nome, [so aqui]) VALUES ('a', 1), ('b', 2)"));
  // Both places of %1 receive the same list, so source and target columns match in number and
  // order. The rows then get their ID from the target, which the next check confirms.
  bnc4.execute(QStringLiteral("INSERT INTO mestre2.VIVA (%1) SELECT %1 FROM VIVA").arg(db::sharedColumnList(viva, copia)));
  EXPECT_EQ(bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM mestre2.VIVA WHERE ID IS NOT NULL")).toInt(), 2);

  try {
    db::declaredTable(QStringLiteral("mestre2"), QStringLiteral("NENHUMA"));
    FAIL() << "an undeclared table was found";
  } catch (const db::DbError& e) {
    // The message names the table as the caller asked for it, so a wrong name can be recognised.
    EXPECT_EQ(e.nativeText(), QStringLiteral("tabela mestre2.NENHUMA não declarada"));
  }
}

// Keys open their embedded catalogs as they are first used: a statement
// waits on the catalogs it names only, a transaction on all of them, and a
// file that does not look whole is refused where it is opened.
TEST_F(DbTest, AnEmbeddedKeysCatalogIsAttachedWhenFirstUsed) {
  if (backend() != db::Backend::Sqlite) GTEST_SKIP() << "the server's schemas need no attaching";
  QTemporaryDir dir;
  db::ServerSettings s;
  s.dataFolder = dir.path();
  // One table in each catalog, with a row that holds the catalog's own name. A read through a key
  // then tells which file answered.
  const char* const catalogos[] = {"um", "dois", "tres", "quatro", "longo"};
  {
    auto d = db::Database::open(s);
    for (const char* c : catalogos) {
      d->createCatalog(QString::fromLatin1(c));
      d->executeNative(QStringLiteral("CREATE TABLE %1.t (x TEXT)").arg(QString::fromLatin1(c)));
      d->executeNative(QStringLiteral("INSERT INTO %1.t VALUES ('%1')").arg(QString::fromLatin1(c)));
    }
    // Some 100 000 characters make this file much longer than the 8192 bytes it is cut to later,
    // so the length its header records no longer fits the file.
    for (int i = 0; i < 200; ++i) d->executeNative(QStringLiteral("INSERT INTO longo.t VALUES (?)"), {QString(500, u'x')});
  }
  // Garbage in place of the file (< 0), or the file cut short.
  const auto estraga = [&](const char* catalogo, qint64 tamanho) {
    // Opened for reading and writing, the file is created if missing, which is how "lixo" comes to
    // exist without having been a catalog. For the others, 4096 bytes written from the start
    // replace the header of SQLite.
    QFile f(dir.filePath(QString::fromLatin1(catalogo) + QStringLiteral(".db")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    if (tamanho < 0)
      f.write(QByteArray(4096, 'x'));
    else
      ASSERT_TRUE(f.resize(tamanho));
  };
  db::ConnectionSet set;
  set.setServer(s);
  for (const char* c : catalogos) set.define(QString::fromLatin1(c), QString::fromLatin1(c));
  set.define(QStringLiteral("lixo"), QStringLiteral("lixo"));
  const auto anexado = [&set](const char* catalogo) {
    // The driver gives its handle as a variant that holds a pointer to sqlite3, hence the second
    // dereference. SQLite answers with a null file name for a database that is not attached, so
    // this looks without attaching anything.
    sqlite3* h = *static_cast<sqlite3* const*>(set.database()->qt().driver()->handle().constData());
    return sqlite3_db_filename(h, catalogo) != nullptr;
  };
  const auto x = [&set](const char* chave) {
    return set.get(QString::fromLatin1(chave)).scalar(QStringLiteral("SELECT x FROM t")).toString();
  };
  // True for the one error number that means a damaged file. Another database error, or no error
  // at all, gives false.
  const auto corrompido = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const db::DbError& e) {
      return e.number() == db::err::CorruptFile;
    }
    return false;
  };

  // Damage a file shows in its header is told at the open.
  estraga("lixo", -1);
  estraga("longo", 8192);
  set.open(QStringLiteral("um"));
  EXPECT_TRUE(corrompido([&] { set.open(QStringLiteral("lixo")); }));
  EXPECT_TRUE(corrompido([&] { set.open(QStringLiteral("longo")); }));

  set.open(QStringLiteral("dois"));
  set.open(QStringLiteral("tres"));
  // Opening a key has not attached its catalog, and reading "um" does not bring in the others.
  // Reading "tres" attaches that one and still leaves "dois" out.
  EXPECT_FALSE(anexado("dois"));
  EXPECT_EQ(x("um"), QStringLiteral("um"));
  EXPECT_FALSE(anexado("dois"));
  EXPECT_FALSE(anexado("tres"));
  EXPECT_EQ(x("tres"), QStringLiteral("tres"));
  EXPECT_TRUE(anexado("tres"));
  EXPECT_FALSE(anexado("dois"));
  // The transaction cannot know which catalogs its statements will name, so it attaches all the
  // open ones, "dois" among them, before any is used.
  set.database()->begin();
  EXPECT_TRUE(anexado("dois"));
  EXPECT_EQ(x("dois"), QStringLiteral("dois"));
  set.database()->commit();

  // Opened whole and damaged before its first use: each use tells it, and
  // the other catalogs go on.
  set.open(QStringLiteral("quatro"));
  estraga("quatro", -1);
  // Asked twice because the first failure must not leave the key in a state where the second use
  // gives another error or none.
  EXPECT_TRUE(corrompido([&] { x("quatro"); }));
  EXPECT_TRUE(corrompido([&] { x("quatro"); }));
  // A transaction needs every open catalog, so the damaged one stops it. It must not stay half
  // begun: no transaction is left open, and a plain statement on "um" still works.
  EXPECT_THROW(set.database()->begin(), db::DbError);
  EXPECT_FALSE(set.database()->inTransaction());
  EXPECT_EQ(x("um"), QStringLiteral("um"));
}

// Why a server refused a station, in the user's words and naming the
// server, whatever libpq said; a failure of no known kind keeps the
// driver's text after words of ours.
// A watch of the statements sees each one as the backend is given it,
// with its values, in a transaction too; the layer's own savepoints and
// controls are none of them, and an empty watch sees nothing more.
TEST_F(DbTest, AWatchSeesEachStatementWithItsValuesAndNoneOfTheLayersOwn) {
  install([](db::Schema& s) { declareClients(s); });
  db::Database& d = database();
  const db::Connection& c = key(QStringLiteral("BNC"));
  QStringList vistos;
  QList<db::Params> valores;
  // The watch writes into lists that belong to this test, so it is replaced by an empty one before
  // the test ends. The DELETE run after that is not recorded, which is why two statements are
  // expected below.
  d.watchStatements([&](const QString& sql, const db::Params& p) {
    vistos << sql;
    valores << p;
  });
  {
    db::Transaction t(d);
    c.execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] (NOME, VALOR) VALUES (?, ?)"),
              {QStringLiteral("ANA"), QVariant::fromValue(Money::fromCents(1050))});
    c.scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE NOME = ?"), {QStringLiteral("ANA")});
    t.commit();
  }
  d.watchStatements({});
  c.execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES]"));
  ASSERT_EQ(vistos.size(), 2) << vistos.join(QStringLiteral(" | ")).toStdString();
  // The watch receives the SQL as translated for the backend: the catalog is put before the table,
  // the names are in lower case and quotes take the place of the brackets.
  EXPECT_TRUE(vistos[0].startsWith(QStringLiteral("INSERT INTO \"mestre1\".\"cadastro de clientes\""))) << vistos[0].toStdString();
  EXPECT_EQ(valores[0].size(), 2);
  EXPECT_EQ(valores[0].value(0).toString(), QStringLiteral("ANA"));
  EXPECT_TRUE(vistos[1].startsWith(QStringLiteral("SELECT"))) << vistos[1].toStdString();
  // Run straight, the statement seen does what it did.
  d.executeNative(vistos[0], valores[0]);
  // The DELETE had emptied the table, so the one row comes from running the recorded statement
  // again with its recorded values.
  EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES]")).toInt(), 1);
}

TEST(ConnectRefusal, EachFailureOfTheConnectionIsToldInTheUsersWords) {
  // Each case pairs a text as libpq gives it with a piece of the answer expected. The last one
  // matches no known cause and must fall to the general refusal.
  const struct {
    const char* driver;
    const char* told;
  } cases[] = {
      {"connection to server at \"10.0.0.5\", port 5432 failed: Connection refused\n\tIs the server running on that host and "
       "accepting TCP/IP connections?",
       "O servidor de banco de dados srv:5432 não responde"},
      {"connection to server at \"10.0.0.5\", port 5432 failed: timeout expired",
       "O servidor de banco de dados srv:5432 não responde"},
      {"could not translate host name \"srv\" to address: Name or service not known",
       "O nome do servidor de banco de dados srv não foi encontrado na rede"},
      {"connection to server at \"10.0.0.5\", port 5432 failed: FATAL:  password authentication failed for user \"tarvendo\"",
       "recusou o usuário tarvendo ou a sua senha"},
      {"FATAL:  no pg_hba.conf entry for host \"10.0.0.9\", user \"tarvendo\", database \"tarvendo\", SSL encryption",
       "não aceita conexões deste computador com o usuário tarvendo"},
      {"FATAL:  database \"loja\" does not exist", "O banco de dados loja não existe no servidor srv:5432"},
      {"FATAL:  the database system is starting up", "está iniciando ou sendo desligado"},
      {"server does not support SSL, but SSL was required", "não aceita conexões criptografadas (TLS)"},
      {"something else entirely", "O servidor de banco de dados srv:5432 recusou a conexão."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.driver);
    // Server, port, user and database are passed apart from the driver's text, and the answer
    // takes its names from them: the refused connection is told as srv:5432 whatever host the
    // driver mentions.
    const QString texto = db::connectRefusal(QString::fromUtf8(c.driver), QStringLiteral("srv"), 5432, QStringLiteral("tarvendo"),
                                             QStringLiteral("loja"), QStringLiteral("/x/ca.pem"));
    EXPECT_TRUE(texto.startsWith(QString::fromUtf8(c.told)) || texto.contains(QString::fromUtf8(c.told))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QLatin1String("something"))) << "the driver's own text: " << texto.toStdString();
    // The English word would show that driver text came through; the Portuguese "servidor" does
    // not contain it, so the expected answers pass.
    EXPECT_FALSE(texto.contains(QLatin1String("server"))) << texto.toStdString();
  }
}

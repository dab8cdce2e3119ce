/*
 * Checks the procedures that are registered as C++ callbacks under a catalog and a name. A call
 * looks the procedure up, has its values converted to the declared parameter types, with defaults
 * for the omitted ones, and runs the callback on a connection under a time limit. The fixture's
 * GRAVA_LOG writes one row to LOG for each call, so counting the rows of LOG shows what a call
 * left behind. A call that fails, for whatever reason, must leave none of its rows.
 */
#include "platform/db/procedures.h"

#include <gtest/gtest.h>

#include <QThread>

#include "platform/db/error.h"
#include "support/test_database.h"

using db::ColumnType;
using db::Money;
using testsupport::DbTest;

// Text is read in the Brazilian manner: the day comes first, the comma marks decimals and the
// point thousands, so "1.234,56" is 1234.56. An empty date becomes 1 January 1900 instead of
// failing, while 31/02 and 40000 in an Int16, whose highest value is 32767, are refused. Text
// longer than the declared length is cut, not refused.
TEST(ProcedureParameters, ConvertAsTheDataAccessLayerDid) {
  struct Case {
    ColumnType type;
    int length;
    QVariant in;
    QVariant out;  // invalid: conversion fails
  } cases[] = {
      {ColumnType::Date, 0, QStringLiteral("05/03/2024"), QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
      {ColumnType::DateTime, 0, QStringLiteral(""), QDateTime(QDate(1900, 1, 1), QTime(0, 0))},
      {ColumnType::Date, 0, QStringLiteral("31/02/2024"), QVariant()},
      {ColumnType::Int32, 0, QStringLiteral(" 42 "), QVariant(qint64(42))},
      {ColumnType::Int32, 0, QStringLiteral("2,5"), QVariant(qint64(2))},
      {ColumnType::Int16, 0, QStringLiteral("40000"), QVariant()},
      {ColumnType::Int32, 0, QStringLiteral("abc"), QVariant()},
      {ColumnType::Money, 0, QStringLiteral("1.234,56"), QVariant::fromValue(Money::parse(u"1234.56").value())},
      {ColumnType::Double, 0, QStringLiteral("0,25"), QVariant(0.25)},
      {ColumnType::Bool, 0, QStringLiteral("True"), QVariant(true)},
      {ColumnType::Bool, 0, QStringLiteral("talvez"), QVariant()},
      {ColumnType::Text, 3, QStringLiteral("abcdef"), QVariant(QStringLiteral("abc"))},
      {ColumnType::Text, 0, QStringLiteral(""), QVariant(QStringLiteral(""))},
  };
  for (const auto& c : cases) {
    const db::ProcedureParam p(QStringLiteral("@p"), c.type, c.length);
    if (!c.out.isValid()) {
      EXPECT_THROW(db::convertParameter(p, c.in), db::DbError) << c.in.toString().toStdString();
      continue;
    }
    const QVariant got = db::convertParameter(p, c.in);
    // Money is taken out of the variant and compared by its own equality; the other types are
    // compared as variants.
    if (c.type == ColumnType::Money)
      EXPECT_EQ(got.value<Money>(), c.out.value<Money>());
    else
      EXPECT_EQ(got, c.out) << c.in.toString().toStdString();
  }
  // A null is a value of any type, never a failure.
  EXPECT_TRUE(db::convertParameter(db::ProcedureParam(QStringLiteral("@d"), ColumnType::Date), QVariant()).isNull());
}

namespace {

class Procedures : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      s.table(QStringLiteral("mestre2"), QStringLiteral("LOG"))
          .col(QStringLiteral("a"), ColumnType::Text)
          .col(QStringLiteral("b"), ColumnType::Int32);
    });
    // @a has no default and must be given; @b falls back to -1.
    db::procedures().add(
        QStringLiteral("mestre2"), QStringLiteral("GRAVA_LOG"),
        {{QStringLiteral("@a"), ColumnType::Text, 10}, {QStringLiteral("@b"), ColumnType::Int32, 0, QVariant(-1)}},
        [](db::ProcedureCall& call) {
          // The row is written before the check for "falha", so a failing call has already changed
          // the table when it throws. The tests that expect no rows depend on this order.
          call.connection().execute(QStringLiteral("INSERT INTO LOG (a, b) VALUES (?, ?)"), {call.value(0), call.value(1)});
          if (call[0].text() == QLatin1String("falha"))
            throw db::DbError(db::err::IntegrityViolation, QStringLiteral("recusado"));
        });
  }
  // Values go by position. std::nullopt, or a list that ends early, omits a value; an empty text
  // counts as given. The name is looked up in lower case though registered in upper case, and the
  // result is used without a check, so GRAVA_LOG must be registered.
  void run(std::vector<std::optional<QVariant>> values, int timeoutMs = 30000) {
    const db::Connection& c = key(QStringLiteral("BNC3"));
    db::runProcedure(c, *db::procedures().find(c.catalog(), QStringLiteral("grava_log")), values, timeoutMs);
  }
  int rows() { return key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT COUNT(*) FROM LOG")).toInt(); }
};

}  // namespace

TEST_F(Procedures, FindByExactNameInTheirCatalogWithoutRegardToCase) {
  db::procedures().add(QStringLiteral("mestre1"), QStringLiteral("ATUALIZA_SITUAÇÃO"), {}, [](db::ProcedureCall&) {});
  EXPECT_NE(db::procedures().find(QStringLiteral("MESTRE1"), QStringLiteral("atualiza_situação")), nullptr);
  // Case is ignored, even in accented letters, but accents are not: "situacao" does not find
  // "SITUAÇÃO".
  EXPECT_EQ(db::procedures().find(QStringLiteral("mestre1"), QStringLiteral("atualiza_situacao")), nullptr);
  EXPECT_EQ(db::procedures().find(QStringLiteral("mestre1"), QStringLiteral("GRAVA_LOG")), nullptr);
}

TEST_F(Procedures, OmittedValuesTakeTheDefaultButEmptyOnesAreSent) {
  // Omits @b by a short list, the next call by std::nullopt. The empty text sorts before "x", so
  // the checks below read the row of this first call.
  run({QStringLiteral("")});
  run({QStringLiteral("x"), std::nullopt});
  db::RecordSet rs = key(QStringLiteral("BNC3")).query(QStringLiteral("SELECT a, b FROM LOG ORDER BY a"));
  ASSERT_EQ(rs.count(), 2);
  EXPECT_FALSE(rs["a"].isNull());
  EXPECT_EQ(rs["a"].text(), QString());
  EXPECT_EQ(rs["b"].toInt(), -1);
}

TEST_F(Procedures, FailuresLeaveNothingAndSurplusOrMissingValuesAreRefused) {
  EXPECT_THROW(run({QStringLiteral("falha"), 1}), db::DbError);
  EXPECT_EQ(rows(), 0);
  try {
    // Three values for two parameters: the surplus one is an error, not ignored.
    run({QStringLiteral("a"), 1, 2});
    ADD_FAILURE();
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.number(), db::err::ItemNotFound);
  }
  EXPECT_THROW(run({}), db::DbError);  // @a has no default
  EXPECT_EQ(rows(), 0);

  // Inside the caller's transaction a failed procedure undoes only itself.
  db::Transaction tx(database());
  run({QStringLiteral("ok"), 1});
  // Its row is undone, but the transaction around it stays usable and commits, leaving only the
  // row of "ok".
  EXPECT_THROW(run({QStringLiteral("falha"), 2}), db::DbError);
  tx.commit();
  EXPECT_EQ(rows(), 1);
}

TEST_F(Procedures, AProcedureThatRunsPastItsTimeFails) {
  // Would take at least 5 seconds (1000 waits of 5 ms) against a limit of 50 ms. The callback
  // never looks at the time itself.
  db::procedures().add(QStringLiteral("mestre2"), QStringLiteral("DEMORADA"), {}, [](db::ProcedureCall& call) {
    for (int i = 0; i < 1000; ++i) {
      call.connection().execute(QStringLiteral("INSERT INTO LOG (a, b) VALUES ('x', ?)"), {i});
      QThread::msleep(5);
    }
  });
  try {
    db::runProcedure(key(QStringLiteral("BNC3")), *db::procedures().find(QStringLiteral("mestre2"), QStringLiteral("DEMORADA")),
                     {}, 50);
    ADD_FAILURE() << "no time-out";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.number(), db::err::Timeout);
  }
  EXPECT_EQ(rows(), 0);
  // The limit must end with the call, or later statements on the same database would still be
  // bound by it.
  EXPECT_FALSE(database().hasDeadline());
}

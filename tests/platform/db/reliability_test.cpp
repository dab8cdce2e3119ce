// What must hold when a process dies mid-transaction or two stations race.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QSqlDriver>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <atomic>
#include <chrono>

#include <sqlite3.h>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/next_number.h"
#include "support/test_database.h"

using db::ColumnType;
using testsupport::DbTest;

namespace {

class Crash : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      for (const char* cat : {"mestre1", "mestre2"})
        s.table(QString::fromLatin1(cat), QStringLiteral("CONTADOR")).col(QStringLiteral("valor"), ColumnType::Int64);
    });
    for (const char* k : {"BNC", "BNC3"})
      key(QString::fromLatin1(k)).execute(QStringLiteral("INSERT INTO CONTADOR (valor) VALUES (0)"));
  }

  // Starts the child, waits until it says "ready", lets it run a while and kills it.
  void runAndKill(const char* mode, int runMs) {
    const db::ServerSettings& s = testDatabase().settings();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARVENDO_CHILD_BACKEND"), QString::fromLatin1(testsupport::backendName()));
    env.insert(QStringLiteral("TARVENDO_CHILD_FOLDER"), s.dataFolder);
    env.insert(QStringLiteral("TARVENDO_CHILD_HOST"), s.host);
    env.insert(QStringLiteral("TARVENDO_CHILD_PORT"), QString::number(s.port));
    env.insert(QStringLiteral("TARVENDO_CHILD_DATABASE"), s.database);
    env.insert(QStringLiteral("TARVENDO_CHILD_USER"), s.user);
    env.insert(QStringLiteral("TARVENDO_CHILD_PASSWORD"), s.password);
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(DB_CRASH_CHILD), {QString::fromLatin1(mode)});
    ASSERT_TRUE(child.waitForStarted(10000));
    ASSERT_TRUE(child.waitForReadyRead(20000)) << child.readAllStandardError().toStdString();
    ASSERT_TRUE(child.readAllStandardOutput().startsWith("ready"));
    QThread::msleep(runMs);
    child.kill();  // SIGKILL
    child.waitForFinished(10000);
  }

  // Both counters as a fresh connection sees them.
  std::pair<qint64, qint64> counters() {
    db::connections().closeAll();
    auto d = testDatabase().connect();
    d->openCatalog(QStringLiteral("mestre1"));
    d->openCatalog(QStringLiteral("mestre2"));
    const qint64 a = d->select(QStringLiteral("mestre1"), QStringLiteral("SELECT valor FROM CONTADOR")).values.at(0).toLongLong();
    const qint64 b = d->select(QStringLiteral("mestre2"), QStringLiteral("SELECT valor FROM CONTADOR")).values.at(0).toLongLong();
    return {a, b};
  }
};

}  // namespace

TEST_F(Crash, AKilledTransactionOverTwoCatalogsChangesNeither) {
  runAndKill("hold", 0);
  EXPECT_EQ(counters(), std::make_pair(qint64(0), qint64(0)));
}

TEST_F(Crash, CommitsOverTwoCatalogsAreAllOrNothingWhenKilledAtAnyMoment) {
  for (int round = 0; round < 3; ++round) {
    runAndKill("loop", 50 + int(QRandomGenerator::global()->bounded(150)));
    const auto [a, b] = counters();
    EXPECT_GT(a, 0);
    EXPECT_EQ(a, b) << "round " << round;
    // Reopen the program's set for the next round.
    db::connections().adopt(testDatabase().connect());
    testsupport::defineStandardKeys(db::connections());
  }
}

TEST_F(DbTest, TwoStationsRacingForNumbersNeverGetTheSameOne) {
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre1"), QStringLiteral("PEDIDOS"))
        .col(QStringLiteral("numero"), ColumnType::Int32)
        .col(QStringLiteral("estacao"), ColumnType::Int16)
        .key({QStringLiteral("numero")});
  });
  // Few enough that a station shut out by the other's run of commits never
  // waits past the busy timeout, even on a loaded machine; the pause after
  // each commit lets the other station in, so the two interleave.
  constexpr int PerStation = 200;
  std::atomic<int> failures{0};
  auto station = [&](int id) {
    try {
      db::ConnectionSet set;
      set.adopt(testDatabase().connect());
      set.define(QStringLiteral("BNC"), QStringLiteral("mestre1"));
      set.open(QStringLiteral("BNC"));
      const db::Connection& c = set.get(QStringLiteral("BNC"));
      for (int i = 0; i < PerStation; ++i) {
        db::Transaction tx(c.database());
        const qint64 n = db::next_number(c, QStringLiteral("PEDIDOS"), QStringLiteral("numero"));
        c.execute(QStringLiteral("INSERT INTO PEDIDOS (numero, estacao) VALUES (?, ?)"), {n, id});
        tx.commit();
        QThread::msleep(2);
      }
    } catch (const std::exception& e) {
      fprintf(stderr, "station %d: %s\n", id, e.what());
      ++failures;
    }
  };
  std::unique_ptr<QThread> a(QThread::create(station, 1)), b(QThread::create(station, 2));
  a->start();
  b->start();
  a->wait();
  b->wait();
  EXPECT_EQ(failures.load(), 0);
  const auto& bnc = key(QStringLiteral("BNC"));
  EXPECT_EQ(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM PEDIDOS")).toInt(), 2 * PerStation);
  EXPECT_EQ(bnc.scalar(QStringLiteral("SELECT COUNT(DISTINCT numero) FROM PEDIDOS")).toInt(), 2 * PerStation);
  EXPECT_EQ(bnc.scalar(QStringLiteral("SELECT MAX(numero) FROM PEDIDOS")).toInt(), 2 * PerStation);
}

// What the busy handler of the waiting station does: the first time the
// other station's lock keeps it out, it gives up at once, as the busy
// timeout running out does, so that the layer must try again; from then
// on it waits as long as the lock is held.
struct Espera {
  std::atomic<bool> mantidafora{false};
  static int handler(void* self, int) {
    auto* e = static_cast<Espera*>(self);
    if (!e->mantidafora.exchange(true)) return 0;
    QThread::msleep(1);
    return 1;
  }
};

// On the embedded database a save kept out by another station's lock past
// its busy timeout waits on: a transaction's begin and a statement outside
// a transaction try again, and nothing fails. The other station lets go
// once the save has been kept out.
TEST_F(DbTest, ASaveWaitsForAnotherStationsLockPastOneBusyTimeout) {
  if (backend() != db::Backend::Sqlite) GTEST_SKIP() << "the server queues its locks itself";
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre1"), QStringLiteral("PEDIDOS")).col(QStringLiteral("numero"), ColumnType::Int32);
  });
  db::ConnectionSet set;
  set.adopt(testDatabase().connect());
  set.define(QStringLiteral("BNC"), QStringLiteral("mestre1"));
  set.open(QStringLiteral("BNC"));
  const db::Connection& c = set.get(QStringLiteral("BNC"));
  sqlite3* handle = *static_cast<sqlite3* const*>(c.database().qt().driver()->handle().constData());
  for (bool transacao : {true, false}) {
    SCOPED_TRACE(transacao ? "in a transaction" : "a statement alone");
    Espera espera;
    sqlite3_busy_handler(handle, &Espera::handler, &espera);
    std::atomic<bool> preso{false};
    std::unique_ptr<QThread> outra(QThread::create([&] {
      db::ConnectionSet s2;
      s2.adopt(testDatabase().connect());
      s2.define(QStringLiteral("BNC"), QStringLiteral("mestre1"));
      s2.open(QStringLiteral("BNC"));
      const db::Connection& o = s2.get(QStringLiteral("BNC"));
      db::Transaction tx(o.database());
      o.execute(QStringLiteral("INSERT INTO PEDIDOS (numero) VALUES (1)"));
      preso = true;
      QDeadlineTimer limite(std::chrono::minutes(2));
      while (!espera.mantidafora && !limite.hasExpired()) QThread::msleep(1);
      tx.commit();
    }));
    outra->start();
    while (!preso) QThread::msleep(1);
    try {
      if (transacao) {
        db::Transaction tx(c.database());
        c.execute(QStringLiteral("INSERT INTO PEDIDOS (numero) VALUES (2)"));
        tx.commit();
      } else {
        c.execute(QStringLiteral("INSERT INTO PEDIDOS (numero) VALUES (2)"));
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    outra->wait();
    sqlite3_busy_handler(handle, nullptr, nullptr);
    EXPECT_TRUE(espera.mantidafora);
  }
  EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM PEDIDOS")).toInt(), 4);
}

TEST_F(DbTest, NumbersAreTakenOnlyInsideATransactionAndHonourTheCondition) {
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre1"), QStringLiteral("RETIRADAS"))
        .col(QStringLiteral("cliente"), ColumnType::Text, 5)
        .col(QStringLiteral("seq"), ColumnType::Int32);
  });
  const auto& bnc = key(QStringLiteral("BNC"));
  bnc.execute(QStringLiteral("INSERT INTO RETIRADAS (cliente, seq) VALUES ('00001', 4), ('00002', 9)"));
  EXPECT_THROW(db::next_number(bnc, QStringLiteral("RETIRADAS"), QStringLiteral("seq")), db::DbError);
  db::Transaction tx(bnc.database());
  EXPECT_EQ(db::next_number(bnc, QStringLiteral("RETIRADAS"), QStringLiteral("seq"),
                            db::SqlCondition{QStringLiteral(" AND cliente = ?"), {QStringLiteral("00001")}}),
            5);
  EXPECT_EQ(db::next_number(bnc, QStringLiteral("RETIRADAS"), QStringLiteral("seq"),
                            db::SqlCondition{QStringLiteral("cliente = ?"), {QStringLiteral("00003")}}),
            1);
  tx.commit();
}

// Codes of a text column typed by hand next to the numbered ones: the next
// number follows the highest code of the column's width made only of
// digits, and is always free.
TEST_F(DbTest, NumberedCodesPassOverCodesTypedByHand) {
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre1"), QStringLiteral("FICHAS"))
        .col(QStringLiteral("codigo"), ColumnType::Text, 5)
        .col(QStringLiteral("tipo"), ColumnType::Text, 1)
        .key({QStringLiteral("codigo")});
  });
  const auto& bnc = key(QStringLiteral("BNC"));
  auto fichas = [&](const QStringList& codigos) {
    bnc.execute(QStringLiteral("DELETE FROM FICHAS"));
    for (const QString& c : codigos) bnc.execute(QStringLiteral("INSERT INTO FICHAS (codigo, tipo) VALUES (?, 'x')"), {c});
  };
  QStringList muitos;  // more typed codes above the highest number than one page of reading
  for (int i = 0; i < 120; ++i) muitos << QStringLiteral("5A%1").arg(i, 3, 10, QLatin1Char('0'));
  const struct Case {
    const char* what;
    QStringList typed;
    qint64 expected;
  } cases[] = {
      {"letter in front", {QStringLiteral("C1234")}, 4},
      {"letter behind", {QStringLiteral("1234A")}, 4},
      {"letter Z", {QStringLiteral("Z0001")}, 4},
      {"six digits", {QStringLiteral("100000")}, 4},
      {"four digits", {QStringLiteral("9999")}, 4},
      {"blank inside", {QStringLiteral("0 009"), QStringLiteral(" 0008")}, 4},
      {"lower case", {QStringLiteral("c9999"), QStringLiteral("9999a")}, 4},
      {"many", muitos, 4},
      {"a higher number", {QStringLiteral("C1234"), QStringLiteral("00420")}, 421},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fichas(QStringList{QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003")} + c.typed);
    db::Transaction tx(bnc.database());
    const qint64 n = db::next_number(bnc, QStringLiteral("FICHAS"), QStringLiteral("codigo"));
    EXPECT_EQ(n, c.expected);
    // Free: the row with it goes in.
    EXPECT_NO_THROW(bnc.execute(QStringLiteral("INSERT INTO FICHAS (codigo, tipo) VALUES (?, 'x')"),
                                {QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'))}));
    tx.commit();
  }
  // No code at all, or none of the width, gives 1; the condition still holds.
  fichas({});
  db::Transaction tx(bnc.database());
  EXPECT_EQ(db::next_number(bnc, QStringLiteral("FICHAS"), QStringLiteral("codigo")), 1);
  fichas({QStringLiteral("ABCDE"), QStringLiteral("00007")});
  EXPECT_EQ(db::next_number(bnc, QStringLiteral("FICHAS"), QStringLiteral("codigo"),
                            db::SqlCondition{QStringLiteral(" AND tipo = ?"), {QStringLiteral("y")}}),
            1);
  EXPECT_EQ(db::next_number(bnc, QStringLiteral("FICHAS"), QStringLiteral("codigo"),
                            db::SqlCondition{QStringLiteral(" AND [codigo] NOT LIKE ?"), {QStringLiteral("A%")}}),
            8);
  tx.commit();
}

// Codes of any width counted by value: digits alone count whatever their
// width, leading zeros or not; codes with anything else in them never do.
// The codes are indexed by their value within each kind, and the highest
// of a kind is read from that index.
TEST_F(DbTest, NumbersByValueCountDigitCodesOfAnyWidth) {
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre1"), QStringLiteral("LOTES"))
        .col(QStringLiteral("numero"), ColumnType::Text, 13)
        .col(QStringLiteral("tipo"), ColumnType::Text, 1)
        .digitsIndex({QStringLiteral("tipo")}, QStringLiteral("numero"));
  });
  const auto& bnc = key(QStringLiteral("BNC"));
  const struct Case {
    const char* what;
    QStringList codes;
    qint64 expected;
  } cases[] = {
      {"none", {}, 1},
      {"by value, not as text", {QStringLiteral("000000000041"), QStringLiteral("9")}, 42},
      {"a code wider than the others", {QStringLiteral("000000000041"), QStringLiteral("0000000000100")}, 101},
      {"letters, blanks and signs never count",
       {QStringLiteral("000000000007"), QStringLiteral("00000000A100"), QStringLiteral(" 900"), QStringLiteral("-950"),
        QStringLiteral("9.5"), QString()},
       8},
      {"only zeros", {QStringLiteral("000000000000")}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bnc.execute(QStringLiteral("DELETE FROM LOTES"));
    for (const QString& n : c.codes) bnc.execute(QStringLiteral("INSERT INTO LOTES (numero, tipo) VALUES (?, 'x')"), {n});
    db::Transaction tx(bnc.database());
    EXPECT_EQ(db::next_number(bnc, QStringLiteral("LOTES"), QStringLiteral("numero"), {}, db::Codes::AnyWidth), c.expected);
    tx.commit();
  }
  // The condition holds, and the default still counts the declared width alone.
  bnc.execute(QStringLiteral("INSERT INTO LOTES (numero, tipo) VALUES ('500', 'y'), ('0000000000003', 'x')"));
  db::Transaction tx(bnc.database());
  EXPECT_EQ(db::next_number(bnc, QStringLiteral("LOTES"), QStringLiteral("numero"),
                            db::SqlCondition{QStringLiteral(" AND tipo = ?"), {QStringLiteral("x")}}, db::Codes::AnyWidth),
            4);
  EXPECT_EQ(db::next_number(bnc, QStringLiteral("LOTES"), QStringLiteral("numero")), 4);
  EXPECT_EQ(db::next_number(bnc, QStringLiteral("LOTES"), QStringLiteral("numero"), {}, db::Codes::AnyWidth), 501);
  tx.commit();

  // The plan of the highest value of a kind, the statement next_number runs.
  db::Database& d = bnc.database();
  const QString text =
      d.translation(QStringLiteral("mestre1"), QStringLiteral("SELECT MAX(VALORDIGITOS([numero])) FROM [LOTES] WHERE tipo = ?")).text;
  QStringList plano;
  if (backend() == db::Backend::Sqlite) {
    const db::Rows r = d.selectNative(QStringLiteral("EXPLAIN QUERY PLAN ") + text, {QStringLiteral("x")});
    for (const QVariant& v : r.values) plano << v.toString();
  } else {
    db::Transaction t(d);
    d.executeNative(QStringLiteral("SET LOCAL enable_seqscan = off"));
    d.executeNative(QStringLiteral("SET LOCAL enable_bitmapscan = off"));
    // The server cannot prepare an EXPLAIN: the kind goes in as a literal.
    const db::Rows r = d.selectNative(QStringLiteral("EXPLAIN ") + QString(text).replace(u'?', QLatin1String("'x'")));
    for (const QVariant& v : r.values) plano << v.toString();
  }
  EXPECT_TRUE(plano.join(u'\n').contains(QLatin1String("lotes valor tipo numero"), Qt::CaseInsensitive))
      << plano.join(u'\n').toStdString();
}

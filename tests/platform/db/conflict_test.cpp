// Two stations that lock each other's rows: the server breaks the
// deadlock by undoing one station's statement. The layer undoes that
// station's whole transaction, so the other goes on, and repeats it once;
// when the repetition does not read what the first run read, nothing is
// written and the user is told in Portuguese to save again.

#include <gtest/gtest.h>

#include "platform/db/error.h"
#include "support/held_lock.h"
#include "support/test_database.h"

using db::ColumnType;
using testsupport::DbTest;

namespace {

void declaraContadores(db::Schema& s) {
  s.table(QStringLiteral("mestre1"), QStringLiteral("CONTADORES"))
      .col(QStringLiteral("id"), ColumnType::Int32)
      .col(QStringLiteral("v"), ColumnType::Int32)
      .key({QStringLiteral("id")});
}

class Conflito : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
    install(declaraContadores);
    bnc().execute(QStringLiteral("INSERT INTO CONTADORES (id, v) VALUES (1, 0), (2, 0)"));
    outra_ = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC")});
    observador_ = testDatabase().connect();
    // This station finds the deadlock at once; the other waits long, so
    // that this one is always the station whose statement is undone.
    database().executeNative(QStringLiteral("SET deadlock_timeout = '20ms'"));
    outra_->database()->executeNative(QStringLiteral("SET deadlock_timeout = '60s'"));
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& dela() { return outra_->get(QStringLiteral("BNC")); }
  int valor(int id) {
    return bnc().scalar(QStringLiteral("SELECT v FROM CONTADORES WHERE id = ?"), {id}).toInt();
  }
  // The other station takes row 2, then waits for row 1, which this one holds.
  std::unique_ptr<testsupport::SegundaEstacao> outraTomaADoisEEspera() {
    auto e = std::make_unique<testsupport::SegundaEstacao>([this] {
      db::Transaction tx(dela().database());
      dela().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 10 WHERE id = 2"));
      dela().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 10 WHERE id = 1"));
      tx.commit();
    });
    EXPECT_TRUE(e->esperabloqueio(*observador_));
    return e;
  }

  std::unique_ptr<db::ConnectionSet> outra_;
  std::unique_ptr<db::Database> observador_;
};

}  // namespace

// The repetition reads what the first run read: both stations' work stands.
TEST_F(Conflito, ADeadlockedTransactionIsRepeatedOnceAndBothStationsWorkStands) {
  {
    db::Transaction tx(database());
    bnc().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 1 WHERE id = 1"));
    auto outra = outraTomaADoisEEspera();
    try {
      bnc().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 1 WHERE id = 2"));
      tx.commit();
    } catch (const db::DbError& e) {
      ADD_FAILURE() << e.what();
      tx.rollback();
    }
    outra->termina();
  }
  EXPECT_EQ(valor(1), 11);
  EXPECT_EQ(valor(2), 11);
}

// The first run read a row the other station then changed: the repetition
// reads another value, so the transaction writes nothing and says why, in
// the house's words.
TEST_F(Conflito, ARepetitionThatReadsOtherwiseWritesNothingAndAsksToSaveAgain) {
  QString dito;
  {
    db::Transaction tx(database());
    EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT v FROM CONTADORES WHERE id = 1 FOR UPDATE")).toInt(), 0);
    auto outra = outraTomaADoisEEspera();
    try {
      bnc().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 1 WHERE id = 2"));
      tx.commit();
      ADD_FAILURE() << "written over a row read before the other station changed it";
    } catch (const db::DbError& e) {
      dito = e.description();
      tx.rollback();
    }
    outra->termina();
  }
  EXPECT_EQ(dito, QStringLiteral("Outra estação gravava os mesmos registros ao mesmo tempo que esta: nada foi gravado. Grave de novo."));
  EXPECT_EQ(valor(1), 10);
  EXPECT_EQ(valor(2), 10);
  // The station goes on: its next transaction is its own again.
  db::Transaction tx(database());
  bnc().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 1 WHERE id = 1"));
  tx.commit();
  EXPECT_EQ(valor(1), 11);
}

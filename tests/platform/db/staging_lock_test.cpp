#include "platform/db/staging_lock.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/db/error.h"
#include "platform/db/values.h"
#include "support/test_database.h"

namespace {

class StagingLockTest : public testsupport::DbTest {
 protected:
  // Another station: a physical connection of its own to the same database.
  std::unique_ptr<db::Database> otherStation() { return testDatabase().connect(); }

  static int timeoutOf(const std::function<void()>& take) {
    try {
      take();
    } catch (const db::DbError& e) {
      return e.number();
    }
    return 0;
  }
};

TEST_F(StagingLockTest, AnotherStationWaitsUntilTheHolderReleases) {
  auto other = otherStation();
  {
    db::StagingLock mine(database());
    EXPECT_EQ(timeoutOf([&] { db::StagingLock theirs(*other, 0); }), db::err::Timeout);
    EXPECT_EQ(timeoutOf([&] { db::StagingLock theirs(*other, 150); }), db::err::Timeout);
  }
  // Released: the other station gets it, and keeps this one out in turn.
  db::StagingLock theirs(*other, 0);
  EXPECT_EQ(timeoutOf([&] { db::StagingLock mine(database(), 0); }), db::err::Timeout);
}

TEST_F(StagingLockTest, NestsWithinOneStationAndReleasesWithTheOutermost) {
  auto other = otherStation();
  {
    db::StagingLock outer(database());
    {
      db::StagingLock inner(database(), 0);  // the same station never waits for itself
    }
    EXPECT_EQ(timeoutOf([&] { db::StagingLock theirs(*other, 0); }), db::err::Timeout);
  }
  EXPECT_EQ(timeoutOf([&] { db::StagingLock theirs(*other, 0); }), 0);
}

// The server ends the holder's session while it stages (its lock goes with
// it, and another station takes it): the connection is made again, but the
// holder's next statement, inside a transaction or not, and every one after
// it fail, telling why, and its transaction is not repeated, until it lets
// the lock go; then it works again.
TEST_F(StagingLockTest, AStationWhoseConnectionWasLostWithTheLockCannotGoOnStaging) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "the lock lives in the server's session";
  database().executeNative(QStringLiteral("CREATE TABLE mestre1.trabalho (texto text)"));
  const auto linhas = [&] {
    return db::toInteger(database().selectNative(QStringLiteral("SELECT COUNT(*) FROM mestre1.trabalho")).values.at(0));
  };
  auto other = otherStation();
  const auto encerra = [&] {
    const QVariant pid = database().selectNative(QStringLiteral("SELECT pg_backend_pid()")).values.at(0);
    ASSERT_TRUE(db::toFlag(other->selectNative(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS integer), 60000)"), {pid})
                               .values.at(0)));
  };
  const auto recusada = [&](const std::function<void()>& f) {
    try {
      f();
    } catch (const db::DbError& e) {
      return QString::fromUtf8(e.what()).contains(QStringLiteral("tabelas de trabalho compartilhadas"));
    }
    return false;
  };
  for (const bool transacao : {false, true}) {
    SCOPED_TRACE(transacao ? "in a transaction" : "statement by statement");
    {
      db::StagingLock mine(database());
      std::optional<db::Transaction> tx;
      if (transacao) tx.emplace(database());
      database().executeNative(QStringLiteral("INSERT INTO mestre1.trabalho VALUES ('minha')"));
      encerra();
      db::StagingLock theirs(*other, 0);  // the lock went with the session
      EXPECT_TRUE(recusada([&] { database().executeNative(QStringLiteral("INSERT INTO mestre1.trabalho VALUES ('minha')")); }));
      EXPECT_TRUE(recusada([&] { database().selectNative(QStringLiteral("SELECT COUNT(*) FROM mestre1.trabalho")); }));
      EXPECT_TRUE(recusada([&] { db::Transaction outra(database()); }));
      if (tx) {
        EXPECT_TRUE(recusada([&] { tx->commit(); })) << "a transaction cut off is not repeated without the lock";
      }
    }
    EXPECT_EQ(linhas(), transacao ? 0 : 1);
    database().executeNative(QStringLiteral("DELETE FROM mestre1.trabalho"));
    // Let go, the station stages again, keeping the others out.
    db::StagingLock again(database(), 0);
    EXPECT_EQ(timeoutOf([&] { db::StagingLock theirs(*other, 0); }), db::err::Timeout);
  }
}

}  // namespace

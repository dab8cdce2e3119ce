#include "platform/db/staging_lock.h"

#include <gtest/gtest.h>

#include "platform/db/error.h"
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

}  // namespace

#pragma once
// The station-wide lock of the shared staging tables. A report's staging
// empties and refills work tables that carry no station key, so from the
// first staging step to the end of rendering one station holds this lock
// and every other station waits for it.
//
//   db::StagingLock lock(*db::connections().database());
//   ... stage, render ...
//
// PostgreSQL: a session advisory lock, which the server also drops when a
// station's session ends; a station whose connection is lost while it
// holds the lock cannot go on (its next statement fails, telling why) until
// it lets the lock go, since another station may have taken it meanwhile
// (Database::sessionLockTaken). Embedded: a lock file in the data folder, which
// a station that died without releasing it does not keep (its process is
// gone). Within one station (one physical connection) the lock nests.

#include <optional>

#include "platform/db/database.h"

namespace db {

class StagingLock {
 public:
  // Waits up to timeoutMs (default: defaultTimeout()) for the lock; throws
  // DbError(err::Timeout) when another station keeps it that long. The
  // lock must not outlive the connection.
  explicit StagingLock(Database& db);
  StagingLock(Database& db, int timeoutMs);
  // Releases the lock when this is the station's outermost holder.
  ~StagingLock();
  StagingLock(const StagingLock&) = delete;
  StagingLock& operator=(const StagingLock&) = delete;

  // How long a station waits for another one, in milliseconds.
  static int defaultTimeout();
  static void setDefaultTimeout(int ms);

 private:
  Database& db_;
};

// Takes the lock into `lock` when the connection set has a database (a
// form opened without one has no staging to guard).
void holdStaging(std::optional<StagingLock>& lock);

}  // namespace db

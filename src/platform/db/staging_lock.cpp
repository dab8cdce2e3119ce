#include "platform/db/staging_lock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLockFile>
#include <QThread>
#include <QtGlobal>
#include <map>
#include <memory>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/values.h"

namespace db {

namespace {

// The advisory lock every station asks the server for.
constexpr qint64 AdvisoryKey = 0x54415256'53544147;  // "TARVSTAG"
constexpr const char* LockFileName = "staging.lock";
constexpr int PollMs = 100;

int timeoutMs = 60000;

struct Holding {
  int depth = 0;
  std::unique_ptr<QLockFile> file;  // embedded only
};

// What each physical connection of this process holds.
std::map<const Database*, Holding>& held() {
  static std::map<const Database*, Holding> h;
  return h;
}

bool tryTake(Database& db, Holding& h) {
  if (db.backend() == Backend::Postgres) {
    const bool taken =
        toFlag(db.selectNative(QStringLiteral("SELECT pg_try_advisory_lock(CAST(? AS bigint))"), {AdvisoryKey}).values.at(0));
    // Held by the session: the connection knows, should it be lost.
    if (taken) db.sessionLockTaken();
    return taken;
  }
  if (!h.file) {
    const QString folder = db.settings().dataFolder;
    QDir().mkpath(folder);
    h.file = std::make_unique<QLockFile>(QDir(folder).filePath(QLatin1String(LockFileName)));
    // Only a holder whose process is gone loses the lock, however long a
    // report takes to render.
    h.file->setStaleLockTime(0);
  }
  return h.file->tryLock(0);
}

void release(Database& db, Holding& h) {
  if (db.backend() == Backend::Postgres) {
    if (db.sessionLockReleased()) return;  // gone with a lost connection
    try {
      db.selectNative(QStringLiteral("SELECT pg_advisory_unlock(CAST(? AS bigint))"), {AdvisoryKey});
    } catch (const std::exception& e) {
      // A session that is gone has dropped the lock with it.
      qWarning("The staging lock could not be released: %s", e.what());
    }
  } else if (h.file) {
    h.file->unlock();
  }
}

}  // namespace

int StagingLock::defaultTimeout() { return timeoutMs; }
void StagingLock::setDefaultTimeout(int ms) { timeoutMs = ms; }

StagingLock::StagingLock(Database& db) : StagingLock(db, timeoutMs) {}

StagingLock::StagingLock(Database& db, int wait) : db_(db) {
  Holding& h = held()[&db_];
  if (h.depth > 0) {
    ++h.depth;
    return;
  }
  QDeadlineTimer deadline(wait < 0 ? 0 : wait);
  for (;;) {
    bool taken = false;
    try {
      taken = tryTake(db_, h);
    } catch (...) {
      held().erase(&db_);
      throw;
    }
    if (taken) break;
    if (deadline.hasExpired()) {
      held().erase(&db_);
      throw DbError(err::Timeout, QStringLiteral("Outra estação está preparando um relatório; tente novamente em instantes"));
    }
    QThread::msleep(qMin<qint64>(PollMs, qMax<qint64>(1, deadline.remainingTime())));
  }
  h.depth = 1;
}

StagingLock::~StagingLock() {
  auto it = held().find(&db_);
  if (it == held().end()) return;
  if (--it->second.depth > 0) return;
  release(db_, it->second);
  held().erase(it);
}

void holdStaging(std::optional<StagingLock>& lock) {
  if (Database* d = connections().database()) lock.emplace(*d);
}

}  // namespace db

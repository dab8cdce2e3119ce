/*
 * Keeps one handler for the whole program, empty at first, and passes each report on to it when
 * set.
 */
#include "platform/db/progress.h"

#include <utility>

namespace db {
namespace {

ProgressHandler& handler() {
  static ProgressHandler h;
  return h;
}

}  // namespace

ProgressHandler setProgressHandler(ProgressHandler h) { return std::exchange(handler(), std::move(h)); }

void progress(const QString& what, qint64 done, qint64 total) {
  if (handler()) handler()(what, done, total);
}

}  // namespace db

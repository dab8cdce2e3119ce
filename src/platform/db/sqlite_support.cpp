/*
 * Ties a connection to one Guard, read through a raw pointer at each callback, so the Guard must
 * outlive these hooks.
 */
#include "platform/db/sqlite_support.h"

#include <sqlite3.h>

namespace db::sqlite {
namespace {

int authorize(void* user, int action, const char*, const char*, const char* database, const char*) {
  auto* guard = static_cast<Guard*>(user);
  if (!guard->allowed || !database) return SQLITE_OK;
  switch (action) {
    case SQLITE_READ:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_CREATE_TABLE:
    case SQLITE_DROP_TABLE:
    case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_DROP_INDEX:
      // The set must hold lower-case names: "Main" is looked up as "main".
      return guard->allowed->contains(QString::fromUtf8(database).toLower()) ? SQLITE_OK : SQLITE_DENY;
    default:
      return SQLITE_OK;
  }
}

int progress(void* user) {
  auto* guard = static_cast<Guard*>(user);
  if (guard->deadline.isForever()) return 0;
  if (guard->deadline.hasExpired()) {
    // Returning 1 ends the statement with SQLITE_INTERRUPT, as sqlite3_interrupt() would; the flag
    // tells a timeout apart.
    guard->deadlineExpired = true;
    return 1;
  }
  return 0;
}

}  // namespace

void install(sqlite3* db, Guard* guard) {
  registerFunctions(db, guard);
  sqlite3_set_authorizer(db, authorize, guard);
  sqlite3_progress_handler(db, 1000, progress, guard);
  // With both settings off, a misspelt "column" is an error instead of silently becoming a string
  // literal.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}

}  // namespace db::sqlite

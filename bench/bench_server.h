#pragma once
// The PostgreSQL server a benchmark measures against: the scripts/test-postgres
// cluster named by the environment (TARVENDO_PG_HOST, _PORT, _USER, _PASSWORD).

#include <QString>
#include <QtGlobal>

#include "platform/db/database.h"

namespace benchsupport {

inline db::ServerSettings postgres(const QString& database) {
  db::ServerSettings s;
  s.backend = db::Backend::Postgres;
  s.host = qEnvironmentVariable("TARVENDO_PG_HOST", QStringLiteral("127.0.0.1"));
  s.port = qEnvironmentVariableIntValue("TARVENDO_PG_PORT");
  s.user = qEnvironmentVariable("TARVENDO_PG_USER");
  s.password = qEnvironmentVariable("TARVENDO_PG_PASSWORD");
  s.database = database;
  s.sslMode = QStringLiteral("disable");
  return s;
}

// Whether the environment names such a server.
inline bool postgresNamed() { return qEnvironmentVariableIntValue("TARVENDO_PG_PORT") != 0; }

}  // namespace benchsupport

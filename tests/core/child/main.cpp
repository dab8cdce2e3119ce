// The structure update of a program newer than its database, run until it
// is killed:
//   schema_update_child old  -> the earlier program: its tables, with rows
//   schema_update_child new  -> says "ready", then brings the database up
//                               to the newer program (a column more in every
//                               table, a step over every row, a unique key
//                               over rows stored twice)
// The connection comes from the environment (TARVENDO_CHILD_*).

#include <QCoreApplication>
#include <cstdio>

#include "core/schema_update.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "schema_update_child.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const bool nova = argc > 1 && qstrcmp(argv[1], "new") == 0;
  db::ServerSettings s;
  s.backend =
      qEnvironmentVariable("TARVENDO_CHILD_BACKEND") == QLatin1String("postgres") ? db::Backend::Postgres : db::Backend::Sqlite;
  s.dataFolder = qEnvironmentVariable("TARVENDO_CHILD_FOLDER");
  s.host = qEnvironmentVariable("TARVENDO_CHILD_HOST");
  s.port = qEnvironmentVariableIntValue("TARVENDO_CHILD_PORT");
  s.database = qEnvironmentVariable("TARVENDO_CHILD_DATABASE");
  s.user = qEnvironmentVariable("TARVENDO_CHILD_USER");
  s.password = qEnvironmentVariable("TARVENDO_CHILD_PASSWORD");
  s.sslMode = QStringLiteral("disable");
  try {
    auto d = db::Database::open(s);
    db::Schema& schema = db::schema();
    testatualizacao::declara(schema, nova);
    if (!nova) {
      core::atualizaestrutura(*d, schema);
      testatualizacao::preenche(*d, schema);
      return 0;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    core::atualizaestrutura(*d, schema);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "child: %s\n", e.what());
    return 1;
  }
}

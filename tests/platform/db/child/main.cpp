// Writes to two catalogs in one transaction until it is killed.
//   db_crash_child hold  -> updates both counters, says "ready", waits forever
//   db_crash_child loop  -> commits increments of both counters for ever,
//                           saying "ready" after the first commit
// The connection comes from the environment (TARVENDO_CHILD_*).

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

#include "platform/db/database.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const bool hold = argc > 1 && qstrcmp(argv[1], "hold") == 0;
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
    d->openCatalog(QStringLiteral("mestre1"));
    d->openCatalog(QStringLiteral("mestre2"));
    bool said = false;
    for (;;) {
      d->begin();
      d->execute(QStringLiteral("mestre1"), QStringLiteral("UPDATE [CONTADOR] SET [valor] = [valor] + 1"));
      d->execute(QStringLiteral("mestre2"), QStringLiteral("UPDATE [CONTADOR] SET [valor] = [valor] + 1"));
      if (hold) {
        std::printf("ready\n");
        std::fflush(stdout);
        for (;;) QThread::sleep(1);
      }
      d->commit();
      if (!said) {
        std::printf("ready\n");
        std::fflush(stdout);
        said = true;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "child: %s\n", e.what());
    return 1;
  }
}

#pragma once
// The PostgreSQL server a benchmark measures against: the scripts/test-postgres
// cluster named by the environment (TARVENDO_PG_HOST, _PORT, _USER, _PASSWORD).

#include <benchmark/benchmark.h>

#include <signal.h>

#include <QCoreApplication>
#include <QString>
#include <QThread>
#include <QUuid>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "bench_run.h"
#include "platform/db/connection.h"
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

// Drops database `nome`; with `force` its sessions are ended first. Only
// the sessions of the benchmark's own role are ended by hand: a forced drop
// refuses (and the refusal is logged as a statement refused) when it meets
// a server process it may not end, an autovacuum worker on that database,
// which the plain drop has the server end itself and waits for. Never
// throws, so a fixture's destructor may call it; says whether the database
// is gone.
inline bool dropDatabase(db::Database& admin, const QString& nome, bool force) {
  const QString banco = nome.startsWith(u'"') ? nome.mid(1, nome.size() - 2) : nome;
  for (int tentativa = 1;; ++tentativa) {
    try {
      if (force) {
        admin.selectNative(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = ? "
                                          "AND usename = current_user AND pid <> pg_backend_pid()"),
                           {banco});
        // Ended sessions leave the database a moment later.
        const auto restam = [&] {
          return admin
                     .selectNative(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ? AND "
                                                  "usename = current_user AND pid <> pg_backend_pid()"),
                                   {banco})
                     .values.at(0)
                     .toLongLong();
        };
        for (int espera = 0; espera < 100 && restam() > 0; ++espera) QThread::msleep(50);
      }
      admin.executeNative(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(nome));
      return true;
    } catch (const std::exception& e) {
      if (!force || tentativa == 20) {
        if (force) std::fprintf(stderr, "database %s left on the server: %s\n", qPrintable(nome), e.what());
        return false;
      }
      QThread::msleep(250);
    }
  }
}

inline bool dropDatabase(const QString& nome) {
  try {
    auto admin = db::Database::open(postgres(QStringLiteral("postgres")));
    return dropDatabase(*admin, nome, true);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "database %s left on the server: %s\n", qPrintable(nome), e.what());
    return false;
  }
}

namespace detail {
// Databases this program made, dropped as soon as nothing uses them: after
// each benchmark those nobody is connected to, at the end every one.
inline std::vector<QString>& created() {
  static std::vector<QString> names;
  return names;
}

// Drops the databases made here; without `force` one still in use stays
// for a later try.
inline void drop(bool force) {
  std::vector<QString>& names = created();
  if (names.empty()) return;
  if (force) db::connections().closeAll();
  auto admin = db::Database::open(postgres(QStringLiteral("postgres")));
  std::vector<QString> kept;
  for (const QString& nome : names)
    if (!dropDatabase(*admin, nome, force)) kept.push_back(nome);  // still open by a fixture that outlives the benchmark
  names = std::move(kept);
}

// Drops what runs of this program that ended without tidying left behind:
// each database is named after the process that made it.
inline void dropOrphans() {
  auto admin = db::Database::open(postgres(QStringLiteral("postgres")));
  const db::Rows r = admin->selectNative(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE 'bench\\_p%'"));
  for (int i = 0; i < r.rowCount; ++i) {
    const QString nome = r.values[i].toString();
    bool ok = false;
    const qint64 pid = nome.section(u'_', 1, 1).mid(1).toLongLong(&ok);
    if (ok && pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) dropDatabase(*admin, nome, true);
  }
}
}  // namespace detail

// The settings of a database of the benchmark's own over `dataFolder`: the
// embedded one, or on PostgreSQL a new database made from the cluster's
// template, dropped once the benchmark that made it has ended.
inline db::ServerSettings freshDatabase(db::Backend backend, const QString& dataFolder) {
  db::ServerSettings s;
  if (backend == db::Backend::Postgres) {
    static const bool tidied = [] {
      detail::dropOrphans();
      tidying().afterEach.push_back([] { detail::drop(false); });
      tidying().atEnd.push_back([] { detail::drop(true); });
      return true;
    }();
    (void)tidied;
    const QString nome =
        QStringLiteral("bench_p%1_%2").arg(QCoreApplication::applicationPid()).arg(QUuid::createUuid().toString(QUuid::Id128));
    db::Database::open(postgres(QStringLiteral("postgres")))
        ->executeNative(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                            .arg(nome, qEnvironmentVariable("TARVENDO_PG_TEMPLATE", QStringLiteral("template1"))));
    detail::created().push_back(nome);
    s = postgres(nome);
  }
  s.dataFolder = dataFolder;
  return s;
}

// Native SQL of the backend that fills tables fast: the rows g = 1 to n
// as a row source, and g as a number text of `digits` places with leading
// zeros.
inline QString numberedRows(db::Backend backend, int n) {
  return backend == db::Backend::Postgres
             ? QStringLiteral("generate_series(1, %1) g").arg(n)
             : QStringLiteral("(WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < %1) SELECT g FROM s)")
                   .arg(n);
}
inline QString paddedNumber(db::Backend backend, int digits) {
  return backend == db::Backend::Postgres ? QStringLiteral("lpad(g::text, %1, '0')").arg(digits)
                                          : QStringLiteral("printf('%0") + QString::number(digits) + QStringLiteral("d', g)");
}

// Whether the environment names such a server.
inline bool postgresNamed() { return qEnvironmentVariableIntValue("TARVENDO_PG_PORT") != 0; }

// Hands the benchmark's database to the program's connections and opens
// each key on its catalog.
inline void adoptWithKeys(std::unique_ptr<db::Database> d, std::initializer_list<std::pair<const char*, const char*>> keys) {
  db::ConnectionSet& set = db::connections();
  set.adopt(std::move(d));
  for (const auto& [key, catalog] : keys) {
    set.define(QString::fromLatin1(key), QString::fromLatin1(catalog));
    set.open(QString::fromLatin1(key));
  }
}

// The backends a benchmark measures, each with the name its results carry:
// the embedded one, and PostgreSQL when the environment names a server.
inline std::vector<std::pair<db::Backend, const char*>> backends() {
  std::vector<std::pair<db::Backend, const char*>> b{{db::Backend::Sqlite, "sqlite"}};
  static bool dito = false;
  if (postgresNamed())
    b.push_back({db::Backend::Postgres, "postgres"});
  else if (!dito)
    std::printf("no TARVENDO_PG_PORT in the environment: PostgreSQL skipped\n"), dito = true;
  return b;
}

// Registers `body(state, backend)` once for each backend, named
// "name/<backend>" and timed in milliseconds of real time; `iterations`
// fixes the number of runs when above 0.
template <class Body>
void registerPerBackend(const char* name, Body body, int iterations = 0) {
  for (const auto& [backend, suffix] : backends()) {
    auto* b = benchmark::RegisterBenchmark((QString::fromLatin1(name) + u'/' + QLatin1String(suffix)).toUtf8().constData(),
                                           [body, backend = backend](benchmark::State& st) { body(st, backend); });
    b->Unit(benchmark::kMillisecond)->UseRealTime();
    if (iterations > 0) b->Iterations(iterations);
  }
}

}  // namespace benchsupport

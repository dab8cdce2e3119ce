#pragma once
// What the programs that run several stations at once share: each station
// is this program started again with --station N, a process of its own
// with its own connection, writing its report to a file; the supervisor
// reads the server's own count of deadlocks and its log once they end.

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include "bench_server.h"
#include "platform/db/database.h"

namespace benchsupport {

// The value that follows `name` among the arguments, or `otherwise`.
inline QString argument(const QStringList& a, const char* name, const QString& otherwise = {}) {
  const qsizetype i = a.indexOf(QString::fromLatin1(name));
  return i >= 0 ? a.value(i + 1) : otherwise;
}

// How long a mix runs: --seconds, else TARVENDO_MIX_SECONDS, else 20 s.
inline int mixSeconds(const QStringList& a) {
  return argument(a, "--seconds", qEnvironmentVariable("TARVENDO_MIX_SECONDS", QStringLiteral("20"))).toInt();
}

// The warnings the layer logged in this station, counted (each is also
// written to the error output) once countWarnings has run.
inline int& layerWarnings() {
  static int n = 0;
  return n;
}
inline void countWarnings() {
  qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& msg) {
    if (tipo >= QtWarningMsg) ++layerWarnings();
    std::fprintf(stderr, "%s\n", qUtf8Printable(msg));
  });
}

// What a station is started with beside its number: the database (its
// backend, name and folder), the moment it starts and the one it stops at
// (ms since the epoch), and a seed of its own for its random choices.
inline QStringList stationArguments(const db::ServerSettings& s, qint64 inicio, qint64 fim) {
  return {QStringLiteral("--backend"), s.backend == db::Backend::Postgres ? QStringLiteral("postgres") : QStringLiteral("sqlite"),
          QStringLiteral("--database"), s.database, QStringLiteral("--folder"), s.dataFolder, QStringLiteral("--start"),
          QString::number(inicio), QStringLiteral("--until"), QString::number(fim), QStringLiteral("--seed"),
          QString::number(QDateTime::currentSecsSinceEpoch() % 100000)};
}
// The database a station was started on.
inline db::ServerSettings stationDatabase(const QStringList& a) {
  db::ServerSettings s;
  if (argument(a, "--backend") == QLatin1String("postgres")) s = postgres(argument(a, "--database"));
  s.dataFolder = argument(a, "--folder");
  return s;
}

// Starts stations 1 to `n`: this program with --station N, `args` and
// --out, the file of `reports` named N, which each writes its report to.
inline std::vector<std::unique_ptr<QProcess>> startStations(int n, const QStringList& args, const QTemporaryDir& reports) {
  std::vector<std::unique_ptr<QProcess>> processos;
  for (int i = 1; i <= n; ++i) {
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setStandardOutputFile(QProcess::nullDevice());
    p->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--station"), QString::number(i)} + args +
                                                          QStringList{QStringLiteral("--out"), reports.filePath(QString::number(i))});
    processos.push_back(std::move(p));
  }
  return processos;
}

// Whether station `p` ended well within two minutes of the mix's end
// (`fim`, ms since the epoch).
inline bool endedWell(QProcess& p, qint64 fim) {
  const qint64 espera = std::max<qint64>(0, fim - QDateTime::currentMSecsSinceEpoch()) + 120000;
  return p.waitForFinished(int(std::min<qint64>(espera, INT_MAX))) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The server's counts for one database (pg_stat_database, flushed within
// a second of a transaction's end): -1 where it has no row.
struct ServerCounts {
  qint64 deadlocks = -1, rollbacks = -1;
};
inline ServerCounts serverCounts(db::Database& admin, const QString& database) {
  const db::Rows s =
      admin.selectNative(QStringLiteral("SELECT deadlocks, xact_rollback FROM pg_stat_database WHERE datname = ?"), {database});
  if (s.rowCount == 0) return {};
  return {s.values[0].toLongLong(), s.values[1].toLongLong()};
}

// The log of the scripts/test-postgres cluster (TARVENDO_PG_DIR), where the
// server names each deadlock and each serialization failure: its end now
// (-1 when there is none), and what it says from there on.
inline QString serverLogPath() { return qEnvironmentVariable("TARVENDO_PG_DIR") + QStringLiteral("/server.log"); }
inline qint64 serverLogEnd() {
  QFile f(serverLogPath());
  return !qEnvironmentVariableIsEmpty("TARVENDO_PG_DIR") && f.exists() ? f.size() : -1;
}
struct ServerLog {
  bool read = false;
  int deadlocks = 0, serialization = 0, terminated = 0;
};
inline ServerLog readServerLog(qint64 from) {
  ServerLog r;
  QFile f(serverLogPath());
  if (from < 0 || !f.open(QIODevice::ReadOnly) || !f.seek(from)) return r;
  r.read = true;
  for (const QByteArray& l : f.readAll().split('\n')) {
    r.deadlocks += l.contains("ERROR:  deadlock detected");
    r.serialization += l.contains("ERROR:  could not serialize access");
    r.terminated += l.contains("terminating connection due to administrator command");
  }
  return r;
}

// The supervisor's part of main: `mix(backend, name, seconds, stations)`
// on each backend (benchsupport::backends(), or the one --backend names)
// for mixSeconds and --stations (8 by default); every database made
// dropped at the end. The program's exit code: 1 when a mix failed.
template <class Mix>
int runMixes(const QStringList& a, Mix mix) {
  const int segundos = mixSeconds(a);
  const int estacoes = argument(a, "--stations", QStringLiteral("8")).toInt();
  const QString so = argument(a, "--backend");
  bool certo = true;
  try {
    for (const auto& [backend, nome] : backends())
      if (so.isEmpty() || so == QLatin1String(nome)) certo = mix(backend, nome, segundos, estacoes) && certo;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the mix failed: %s\n", e.what());
    certo = false;
  }
  for (const auto& task : tidying().atEnd) task();
  return certo ? 0 : 1;
}

}  // namespace benchsupport

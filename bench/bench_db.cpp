// The data layer against the raw SQLite C API, in the same run: 10,000
// inserts in one transaction, then 10,000 selects by key. Prints both
// times and the ratio (layer / raw). With a PostgreSQL server named by the
// environment, also 2,000 inserts and updates in one transaction there.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"

namespace {

constexpr int Rows = 10000;

QString nameOf(int i) { return QStringLiteral("Cliente número %1").arg(i); }

// Has a ConnectionSet of its own rather than the process-wide one. set is declared after dir and
// so is destroyed first, while the database folder still exists.
struct LayerFixture {
  QTemporaryDir dir;
  db::ConnectionSet set;
  explicit LayerFixture(db::Backend backend = db::Backend::Sqlite) {
    const db::ServerSettings s = benchsupport::freshDatabase(backend, dir.path());
    auto d = db::Database::open(s);
    d->createCatalog(QStringLiteral("mestre1"));
    db::schema()
        .table(QStringLiteral("mestre1"), QStringLiteral("BENCH"))
        .col(QStringLiteral("id"), db::ColumnType::Int32)
        .col(QStringLiteral("nome"), db::ColumnType::Text, 60)
        .col(QStringLiteral("valor"), db::ColumnType::Money)
        .key({QStringLiteral("id")});
    // Installs this one table; the declaration above must come first, since find() looks it up in
    // the same schema.
    db::installTables(*d, {db::schema().find(QStringLiteral("mestre1"), QStringLiteral("BENCH"))});
    set.adopt(std::move(d));
    set.define(QStringLiteral("BNC"), QStringLiteral("mestre1"));
    set.open(QStringLiteral("BNC"));
  }
  // One transaction for all rows, so the commit is paid once and not 10,000 times. The cents i * 7
  // match the raw side's i * 0.07: row 100 holds 7.00 in both.
  void insertAll() {
    const db::Connection& c = set.get(QStringLiteral("BNC"));
    db::Transaction tx(c.database());
    for (int i = 0; i < Rows; ++i)
      c.execute(QStringLiteral("INSERT INTO [BENCH] ([id], [nome], [valor]) VALUES (?, ?, ?)"),
                {i, nameOf(i), QVariant::fromValue(db::Money::fromCents(i * 7))});
    tx.commit();
  }
};

struct RawFixture {
  QTemporaryDir dir;
  sqlite3* db = nullptr;
  RawFixture() {
    sqlite3_open(dir.filePath(QStringLiteral("raw.db")).toUtf8().constData(), &db);
    // The journal and sync modes are written out so that they don't depend on how the library was
    // built. An INTEGER PRIMARY KEY is the table's own row key in SQLite, so a lookup by id needs
    // no second index.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                 "CREATE TABLE bench (id INTEGER PRIMARY KEY, nome TEXT, valor REAL)",
                 nullptr, nullptr, nullptr);
  }
  ~RawFixture() { sqlite3_close(db); }
  void insertAll() {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    // Compiled once and reused for all rows, which keeps the raw side to the bare cost of binding
    // and stepping.
    sqlite3_prepare_v2(db, "INSERT INTO bench (id, nome, valor) VALUES (?, ?, ?)", -1, &st, nullptr);
    for (int i = 0; i < Rows; ++i) {
      const QByteArray name = nameOf(i).toUtf8();
      sqlite3_bind_int(st, 1, i);
      // SQLITE_TRANSIENT makes SQLite copy the bytes, as name is gone at the end of the pass.
      sqlite3_bind_text(st, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
      sqlite3_bind_double(st, 3, i * 0.07);
      sqlite3_step(st);
      // A stepped statement must be reset before new values can be bound to it.
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
};

// A fresh fixture for each pass, built with the clock stopped: the ids 0 to 9,999 would collide
// with the key in a table already filled.
void BM_Layer_Insert(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    LayerFixture f;
    state.ResumeTiming();
    f.insertAll();
  }
}

void BM_Raw_Insert(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    RawFixture f;
    state.ResumeTiming();
    f.insertAll();
  }
}

// The rows are loaded once, outside the loop, as the selects change nothing. All three columns are
// read, so their conversion is part of the time.
void BM_Layer_SelectByKey(benchmark::State& state) {
  LayerFixture f;
  f.insertAll();
  const db::Connection& c = f.set.get(QStringLiteral("BNC"));
  for (auto _ : state) {
    qint64 sum = 0;
    for (int i = 0; i < Rows; ++i) {
      db::RecordSet rs = c.query(QStringLiteral("SELECT * FROM [BENCH] WHERE [id] = ?"), {i});
      sum += rs["id"].toInt() + rs["nome"].text().size() + rs["valor"].toMoney().raw();
    }
    // Gives the sum a use, so the compiler can't drop the work that feeds it.
    benchmark::DoNotOptimize(sum);
  }
}

void BM_Raw_SelectByKey(benchmark::State& state) {
  RawFixture f;
  f.insertAll();
  for (auto _ : state) {
    qint64 sum = 0;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(f.db, "SELECT * FROM bench WHERE id = ?", -1, &st, nullptr);
    for (int i = 0; i < Rows; ++i) {
      // SQLite counts parameters from 1 but result columns from 0.
      sqlite3_bind_int(st, 1, i);
      if (sqlite3_step(st) == SQLITE_ROW) {
        // Converted before the reset, which ends the life of SQLite's text pointer.
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sum += sqlite3_column_int(st, 0) + name.size() + qint64(sqlite3_column_double(st, 2) * 10000);
      }
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(sum);
  }
}

// Statements inside a transaction on PostgreSQL, where each one may fail
// alone: 2,000 inserts, then 2,000 updates by key.
void BM_Postgres_StatementsInTransaction(benchmark::State& state) {
  constexpr int Linhas = 2000;
  LayerFixture f(db::Backend::Postgres);
  const db::Connection& c = f.set.get(QStringLiteral("BNC"));
  // The fixture outlives the iterations, so each takes its own range of ids: 0 to 1,999, then
  // 2,000 to 3,999.
  int rodada = 0;
  for (auto _ : state) {
    const int base = rodada++ * Linhas;
    db::Transaction tx(c.database());
    for (int i = 0; i < Linhas; ++i)
      c.execute(QStringLiteral("INSERT INTO [BENCH] ([id], [nome], [valor]) VALUES (?, ?, ?)"),
                {base + i, nameOf(i), QVariant::fromValue(db::Money::fromCents(i))});
    for (int i = 0; i < Linhas; ++i)
      c.execute(QStringLiteral("UPDATE [BENCH] SET [valor] = ? WHERE [id] = ?"),
                {QVariant::fromValue(db::Money::fromCents(i * 3)), base + i});
    tx.commit();
  }
}

// Iterations(5) adds /iterations:5 to the reported name, and main() looks the times up by that
// full name, so both change together.
BENCHMARK(BM_Layer_Insert)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Raw_Insert)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Layer_SelectByKey)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Raw_SelectByKey)->Unit(benchmark::kMillisecond)->Iterations(5);

// Keeps the times by full benchmark name, in milliseconds because that is the unit of each
// benchmark registered here. A name reported twice keeps its last value.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ms;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) ms[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Registered at run time and not by the macro, so without a server it isn't in the list at all.
  if (benchsupport::postgresNamed())
    benchmark::RegisterBenchmark("BM_Postgres_StatementsInTransaction", BM_Postgres_StatementsInTransaction)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
  RatioReporter ratios;
  benchsupport::ErrorCountingReporter reporter(&ratios);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&](const char* what, const char* layer, const char* raw) {
    auto l = ratios.ms.find(layer), r = ratios.ms.find(raw);
    // Prints and judges nothing when either side didn't run, as under a name filter, or when there
    // is no time to divide by. Otherwise 30 ms against 20 ms gives 1.50, within the target of 2.
    if (l == ratios.ms.end() || r == ratios.ms.end() || r->second <= 0) return;
    std::printf("%s: layer %.1f ms, raw %.1f ms, ratio %.2f (target <= 2)\n", what, l->second, r->second, l->second / r->second);
    benchsupport::judgeRatio(what, l->second / r->second, 2);
  };
  ratio("10,000 inserts in one transaction", "BM_Layer_Insert/iterations:5", "BM_Raw_Insert/iterations:5");
  ratio("10,000 selects by key", "BM_Layer_SelectByKey/iterations:5", "BM_Raw_SelectByKey/iterations:5");
  return benchsupport::finish(reporter);
}

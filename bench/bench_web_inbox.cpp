// The start page's hand-held order inbox over 2,000 orders of the company
// (and 2,000 of another) on the central server: the load of the open
// orders and of every order, embedded and, when TARVENDO_PG_PORT and the
// other TARVENDO_PG_ variables name one, on PostgreSQL (under 100 ms).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "registers/remote_server.h"
#include "registers/trelvix_client.h"
#include "remote/web_orders_record.h"

namespace {

// This formatted number is handed to the load as it stands, while the rows are stored under the
// key chavetrelvix makes of it.
const QString kEmpresa = QStringLiteral("11.111.111/1111-80");

// Builds a fresh central database for one benchmark run and routes the central connection to it.
// The object must outlive that connection's use, because the opener it installs keeps a pointer to
// it.
struct Central {
  QTemporaryDir dir;
  db::ServerSettings servidor;

  explicit Central(db::Backend backend) {
    servidor = benchsupport::freshDatabase(backend, dir.path());
    {
      // This handle serves only the set-up of catalogs and tables; it goes out of scope before the
      // opener is installed and the central connection is asked for.
      auto d = db::Database::open(servidor);
      d->createCatalog(QStringLiteral("quilmar_quilmar1"));
      d->createCatalog(QStringLiteral("quilmar1"));
      db::Schema s;
      registers::declaratrelvix(s);
      db::installTables(*d, s.tables());
    }
    // The opener ignores the settings it is given and opens servidor, so whoever asks for the
    // central server lands on this run's database.
    registers::bancoremoto().setAbertura([this](const db::ServerSettings&) { return db::Database::open(servidor); });
    const db::Connection& c = registers::abrecentral(servidor);
    db::Transaction t(c.database());
    // Even numbers go to the company and odd ones to the other, 2,000 each. Feito is true for
    // multiples of 4: 4 is the company's with Feito set, 6 is the company's without it, 5 belongs
    // to the other company. So half of the company's rows carry the flag and none of the other's.
    for (int i = 0; i < 4000; ++i)
      c.execute(QStringLiteral("INSERT INTO quilmar1.pedidostrelvix (empresa, Data, Cliente, Nome, TotalBruto, Desconto, "
                               "TotalLiquido, Cnpj, consultor, Observacao, Feito) VALUES (?, ?, ?, ?, ?, 0, ?, ?, '00002', 'obs', ?)"),
                {i % 2 ? QStringLiteral("99999999999999") : registers::chavetrelvix(kEmpresa),
                 QDateTime(QDate(2024, 1, 1).addDays(i % 365), QTime(0, 0)), QStringLiteral("C%1").arg(i),
                 QStringLiteral("CLIENTE %1").arg(i), QVariant::fromValue(db::Money::fromUnits(100 + i)),
                 QVariant::fromValue(db::Money::fromUnits(90 + i)), QStringLiteral("22.333.444/0001-05"), i % 4 == 0});
    t.commit();
  }
  // Runs before the members are destroyed, so the opener holding this object is gone before
  // servidor and the folder are.
  ~Central() { registers::resetBancoremoto(); }
};

void carrega(benchmark::State& state, db::Backend backend, bool somenteabertos) {
  Central c(backend);
  const db::Connection& central = registers::abrecentral(c.servidor);
  db::RecordSet rs;
  // Only the loop is timed; building and filling the database stay outside the measurement.
  for (auto _ : state) {
    remote::carregapedidosweb(rs, central, kEmpresa, somenteabertos);
    benchmark::DoNotOptimize(rs.count());
  }
  // Read after the loop, so the figure is the row count of the last load.
  state.counters["pedidos"] = double(rs.count());
}

void BM_AbertosEmbutido(benchmark::State& s) { carrega(s, db::Backend::Sqlite, true); }
void BM_TodosEmbutido(benchmark::State& s) { carrega(s, db::Backend::Sqlite, false); }
void BM_AbertosPostgres(benchmark::State& s) { carrega(s, db::Backend::Postgres, true); }
void BM_TodosPostgres(benchmark::State& s) { carrega(s, db::Backend::Postgres, false); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("BM_Inbox2000/abertos/sqlite", BM_AbertosEmbutido)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_Inbox2000/todos/sqlite", BM_TodosEmbutido)->Unit(benchmark::kMillisecond);
  // The benchmarks are registered at run time so that the PostgreSQL pair exists only when the
  // environment names a server.
  if (benchsupport::postgresNamed()) {
    // Wall-clock time is used here because the server works in another process, whose time the CPU
    // clock of this one does not count.
    benchmark::RegisterBenchmark("BM_Inbox2000/abertos/postgres", BM_AbertosPostgres)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_Inbox2000/todos/postgres", BM_TodosPostgres)->Unit(benchmark::kMillisecond)->UseRealTime();
  } else {
    std::printf("no TARVENDO_PG_PORT in the environment: the PostgreSQL pass is skipped\n");
  }
  return benchsupport::runBenchmarks();
}

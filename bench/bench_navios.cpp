// The ship register's list on the embedded database over 20,000 ships: a
// name typed and left shows the ships from that name on, by name (here the
// second half of the register, 10,000 rows), under 50 ms.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "marine/navio_record.h"
#include "marine/schema.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"

namespace {

// Times the filter that lists ships by name through a data control. Frota writes the ships in a
// single transaction and registers the database as BNC5; the loop then repeats the same filter on
// one data control, and the size of the last list is checked once after it.
constexpr int Navios = 20000;

// The zeros in front make the order of the text that of the numbers, so the names from NAVIO 10000
// on are exactly the upper half.
QString nome(int i) { return QStringLiteral("NAVIO %1").arg(i, 5, 10, QLatin1Char('0')); }

struct Frota {
  QTemporaryDir dir;

  Frota() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(), {QStringLiteral("mestre2"), QStringLiteral("mestre4")});
    {
      db::Transaction tx(*d);
      // 7919 shares no factor with 20,000, so each name is written once but out of order (0, 7919,
      // 15838, 3757), and the order of insertion is not the order by name.
      for (int i = 0; i < Navios; ++i)
        d->execute(QStringLiteral("mestre4"),
                   QStringLiteral("INSERT INTO [NAVIOS DE CLIENTES] (cliente, navio, [porto de reg], armador, internacional) "
                                  "VALUES (?, ?, 'SANTOS', 'ARMADORA', TRUE)"),
                   {QStringLiteral("%1").arg(i % 500, 5, 10, QLatin1Char('0')), nome((i * 7919) % Navios)});
      tx.commit();
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC5", "mestre4"}});
  }
};

void BM_FiltroNavios(benchmark::State& state) {
  Frota f;
  db::DataControl con;
  for (auto _ : state) marine::filtranavios(con, marine::FiltroNavios::NomeAPartir, nome(Navios / 2));
  if (con.recordset().count() != Navios / 2) state.SkipWithError("the list does not hold the ships from the name on");
}
BENCHMARK(BM_FiltroNavios)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  marine::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}

// The official municipality list delivered with the program: reading it
// from the compiled-in file, and filling an empty MUNICIPIOS and estados
// on the embedded database, as a new installation does (under 2 s).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_run.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "registers/municipality_list.h"
#include "registers/schema.h"

namespace {

// Times the municipality list in two steps: parsing its rows, and writing them to the database.
// The tables returned here are both installed and filled from the same list, so the two calls
// cannot disagree. They are looked up in db::schema(), which main must have filled before the
// benchmarks run.
std::vector<const db::TableDef*> referenceTables() {
  return {db::schema().find(QStringLiteral("mestre1"), QStringLiteral("MUNICIPIOS")),
          db::schema().find(QStringLiteral("mestre1"), QStringLiteral("estados"))};
}

void BM_LeLista(benchmark::State& state) {
  size_t rows = 0;
  for (auto _ : state) rows = registers::municipalityRows().size();
  state.counters["municipios"] = double(rows);
}
BENCHMARK(BM_LeLista)->Unit(benchmark::kMillisecond);

void BM_PreencheMunicipios(benchmark::State& state) {
  qint64 rows = 0;
  for (auto _ : state) {
    // The clock stops while a new database is made with empty tables, so that each pass fills from
    // nothing and only the fill is meant to count.
    state.PauseTiming();
    QTemporaryDir dir;
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    d->createCatalog(QStringLiteral("mestre1"));
    db::installTables(*d, referenceTables());
    state.ResumeTiming();
    db::fillReferenceData(*d, referenceTables());
    state.PauseTiming();
    rows = d->select(QStringLiteral("mestre1"), QStringLiteral("SELECT COUNT(*) FROM MUNICIPIOS")).values.at(0).toLongLong();
    // Closes the database while the clock is stopped and before dir, declared earlier in the pass,
    // removes its folder.
    d.reset();
    state.ResumeTiming();
  }
  state.counters["municipios"] = double(rows);
  if (rows != 5570) state.SkipWithError("the fill left the wrong number of municipalities");
}
BENCHMARK(BM_PreencheMunicipios)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  registers::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}

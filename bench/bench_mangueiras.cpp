// Hose tests, embedded and on PostgreSQL (when TARVENDO_PG_PORT and the
// other TARVENDO_PG_ variables name a server): loading the 500 hoses of an
// order (under 100 ms), by the record and as the form lists them through
// its data control, each row read as a test; and a pre-launch of 200 hoses
// (under 0.5 s).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "workshop/hose_test_record.h"
#include "workshop/schema.h"

namespace {

// Measures how fast the hose tests of one order are read and written. Each benchmark builds its
// own Mangueiras, which installs the tables in a fresh database and hands it to the shared
// connection registry as BNC5; the rows of the order are then written through that connection and
// read back, or deleted and written again. The schema has to be declared in main before a
// benchmark body runs, since the install takes its tables from db::schema().
const QString kOrdem = QStringLiteral("1234524001");

struct Mangueiras {
  QTemporaryDir dir;

  explicit Mangueiras(db::Backend backend) {
    const db::ServerSettings s = benchsupport::freshDatabase(backend, dir.path());
    auto d = db::Database::open(s);
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre4")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC5", "mestre4"}});
  }
  // The connections close in the destructor's body, before the member dir is destroyed and removes
  // its folder.
  ~Mangueiras() { db::connections().closeAll(); }
  const db::Connection& bnc5() { return db::connections().get(QStringLiteral("BNC5")); }
  int prelanca(int quantidade) {
    workshop::PreLancamento p;
    p.osnumero = kOrdem;
    p.tipo = QStringLiteral("2");
    p.diametro = 1.5;
    p.comprimentonominal = 15;
    p.quantidade = quantidade;
    return workshop::prelanca(bnc5(), {}, p, true).linhas;
  }
};

void carregaordem(benchmark::State& state, db::Backend backend) {
  Mangueiras m(backend);
  m.prelanca(500);
  for (auto _ : state)
    if (workshop::testesdaordem(m.bnc5(), kOrdem).size() != 500) state.SkipWithError("a hose is missing");
}

void listaordem(benchmark::State& state, db::Backend backend) {
  Mangueiras m(backend);
  m.prelanca(500);
  db::DataControl data2;
  for (auto _ : state) {
    workshop::apontatestes(data2, kOrdem);
    db::RecordSet& rs = data2.recordset();
    int lidos = 0;
    // Adds 1 only for a row whose pressaoensaio is 28, so one missing row, or one with another
    // pressure, leaves 499 and fails the run.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) lidos += workshop::testedoregistro(rs).pressaoensaio == 28;
    if (lidos != 500) state.SkipWithError("a hose is missing");
  }
}

void prelanca(benchmark::State& state, db::Backend backend) {
  Mangueiras m(backend);
  for (auto _ : state) {
    state.PauseTiming();
    // Empties the order outside the measured time, so that each pass writes its 200 rows into an
    // order holding none, not on top of the last pass's rows.
    workshop::excluiordemmangueiras(m.bnc5(), kOrdem);
    state.ResumeTiming();
    if (m.prelanca(200) != 200) state.SkipWithError("the pre-launch failed");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_CarregarOrdem500Mangueiras", carregaordem);
  benchsupport::registerPerBackend("BM_ListarOrdem500Mangueiras", listaordem);
  benchsupport::registerPerBackend("BM_PreLancamento200Mangueiras", prelanca, 5);
  return benchsupport::runBenchmarks();
}

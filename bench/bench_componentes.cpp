// Component test reports, embedded and on PostgreSQL (when TARVENDO_PG_PORT
// and the other TARVENDO_PG_ variables name a server): the 500 hoses of a
// service order added to a report (under 0.5 s).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "workshop/component_report_record.h"
#include "workshop/hose_test_record.h"
#include "workshop/schema.h"

namespace {

const QString kOrdem = QStringLiteral("1234524001");
const QString kCodigo = QStringLiteral("00001");

// A report header and one batch of 500 hoses, ready for the timed import. Both carry kOrdem, and
// the header also kCodigo, the two values the import is given again.
struct Relatorio {
  QTemporaryDir dir;

  explicit Relatorio(db::Backend backend) {
    const db::ServerSettings s = benchsupport::freshDatabase(backend, dir.path());
    auto d = db::Database::open(s);
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre2"), QStringLiteral("mestre3"), QStringLiteral("mestre4")});
    db::ConnectionSet& set = db::connections();
    // The set holds the database before keys are defined on it, and the keys are opened before
    // get() fetches one below.
    set.adopt(std::move(d));
    set.define(QStringLiteral("BNC3"), QStringLiteral("mestre2"));
    set.define(QStringLiteral("BNC4"), QStringLiteral("mestre3"));
    set.define(QStringLiteral("BNC5"), QStringLiteral("mestre4"));
    for (const char* k : {"BNC3", "BNC4", "BNC5"}) set.open(QString::fromLatin1(k));

    workshop::PreLancamento p;
    p.osnumero = kOrdem;
    p.tipo = QStringLiteral("2");
    p.diametro = 1.5;
    p.comprimentonominal = 15;
    // One entry with quantity 500 stands for the 500 hoses that the import must report.
    p.quantidade = 500;
    workshop::prelanca(set.get(QStringLiteral("BNC5")), {}, p, true);
    workshop::CabecalhoRelatorio c{kCodigo, {}, kOrdem, {}, {}, {}, {}, {}};
    workshop::gravacabecalho(bnc3(), c, false, true, true);
  }
  // Closes the connections before dir removes its folder.
  ~Relatorio() { db::connections().closeAll(); }
  const db::Connection& bnc3() { return db::connections().get(QStringLiteral("BNC3")); }
  const db::Connection& bnc4() { return db::connections().get(QStringLiteral("BNC4")); }
};

void importa(benchmark::State& state, db::Backend backend) {
  Relatorio r(backend);
  for (auto _ : state) {
    // Each pass starts from an empty data table, emptied with the clock stopped; otherwise the
    // rows of the pass before would stay and later passes would meet a fuller table.
    state.PauseTiming();
    r.bnc3().execute(QStringLiteral("DELETE FROM [RELAT COMPONENTES DADOS]"));
    state.ResumeTiming();
    if (workshop::lancamangueiras(r.bnc4(), kOrdem, kCodigo) != 500) state.SkipWithError("a hose is missing");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Declared before any fixture is built, as the fixture installs its tables from db::schema().
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_Importar500MangueirasNoRelatorio", importa, 5);
  return benchsupport::runBenchmarks();
}

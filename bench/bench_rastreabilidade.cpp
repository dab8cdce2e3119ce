// The traceability search over 500,000 units of equipment, embedded and on
// PostgreSQL (when TARVENDO_PG_PORT and the other TARVENDO_PG_ variables
// name a server): the seal, cylinder and asset searches, each under
// 100 ms through the unit register's indexes.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "workshop/schema.h"
#include "workshop/traceability_record.h"

namespace {

// Fills a register of half a million units by SQL on one backend, then times finding a single unit
// by its seal, cylinder or asset code. main registers one benchmark per backend and key; each runs
// busca, which gets the filled register from registro and builds and runs the query inside the
// timed loop. The register is kept in atual and replaced when the backend changes, so the
// benchmarks of one backend should run next to each other. The schema must be declared before the
// first benchmark, because Registro installs its tables from it.
constexpr int Unidades = 500000;

using workshop::ChaveRastreio;

// The unit register on one backend, the key BNC4 open on it: unit n has
// cylinder "C<n>", asset "P<n>" and seal "S<n>", on an order of its client.
struct Registro {
  QTemporaryDir dir;

  explicit Registro(db::Backend backend) {
    const db::ServerSettings s = benchsupport::freshDatabase(backend, dir.path());
    auto d = db::Database::open(s);
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre3")});
    const QString colunas = QStringLiteral(
        "INSERT INTO mestre3.\"nova hidro\" (\"ordem retirada\", \"codigo extintor\", \"numero no cliente\", "
        "\"numero fabricante\", \"numero do selo\", \"numero do cliente\") ");
    // The units' orders first.
    if (backend == db::Backend::Postgres)
      d->executeNative(QStringLiteral("INSERT INTO mestre3.ordem (\"numero retirada\") SELECT DISTINCT lpad((g % 1000)::text, 5, '0') "
                                      "|| '-' || (g / 1000)::text FROM generate_series(1, %1) g")
                           .arg(Unidades));
    else
      d->executeNative(QStringLiteral("WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < %1) ").arg(Unidades) +
                       QStringLiteral("INSERT INTO mestre3.ordem (\"numero retirada\") SELECT DISTINCT substr('0000' || (n % 1000), -5) "
                                      "|| '-' || (n / 1000) FROM g"));
    if (backend == db::Backend::Postgres) {
      // Remainder and integer division split the number: unit 1234 gets order '00234-1', client
      // '00234' and the codes C1234, P1234 and S1234. No two units share an order or a code.
      d->executeNative(colunas +
                       QStringLiteral("SELECT lpad((g % 1000)::text, 5, '0') || '-' || (g / 1000)::text, '01', 'C' || g, "
                                      "'P' || g, 'S' || g, lpad((g % 1000)::text, 5, '0') FROM generate_series(1, %1) g")
                           .arg(Unidades));
      // Rows loaded in bulk leave the planner without statistics; gathering them now lets it weigh
      // the indexes properly and keeps that work out of the timed loop.
      d->executeNative(QStringLiteral("VACUUM ANALYZE mestre3.\"nova hidro\""));
    } else {
      // The WITH clause leads the statement here, so the column list goes between it and the
      // SELECT. The recursion ends at n = 500000, and substr keeps the last five characters:
      // '0000234' becomes '00234'.
      d->executeNative(
          QStringLiteral("WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < %1) ").arg(Unidades) +
          colunas +
          QStringLiteral("SELECT substr('0000' || (n % 1000), -5) || '-' || (n / 1000), '01', 'C' || n, 'P' || n, "
                         "'S' || n, substr('0000' || (n % 1000), -5) FROM g"));
      d->executeNative(QStringLiteral("ANALYZE"));
    }
    // d gives up the database here; from now on it is reached through the shared connections.
    benchsupport::adoptWithKeys(std::move(d), {{"BNC4", "mestre3"}});
  }
  // This body runs before the members are destroyed, so the connections are closed before dir
  // removes the folder.
  ~Registro() { db::connections().closeAll(); }
  const db::Connection& bnc4() { return db::connections().get(QStringLiteral("BNC4")); }
};

// The register is filled once per backend: every search of that backend
// runs over the same 500,000 units.
std::unique_ptr<Registro> atual;
// The backend atual was filled on; it means nothing while atual is null.
db::Backend de = db::Backend::Sqlite;

Registro& registro(db::Backend backend) {
  if (!atual || de != backend) {
    // The old register must go first. Assigning the new one directly would build it before
    // destroying the old, whose destructor would then close the new register's connections.
    atual.reset();
    atual = std::make_unique<Registro>(backend);
    de = backend;
  }
  return *atual;
}

void busca(benchmark::State& state, db::Backend backend, ChaveRastreio chave, const char* prefixo) {
  Registro& r = registro(backend);
  int i = 0;
  for (auto _ : state) {
    // The step of 7919 scatters the searches over the register instead of reading neighbouring
    // rows: the numbers start 1, 7920, 15839 and wrap past the end, i = 64 giving 6817.
    const QString valor = QString::fromLatin1(prefixo) + QString::number(1 + (i++ * 7919) % Unidades);
    const workshop::Consulta q = workshop::consultaequipamento(chave, valor, QStringLiteral("Cilindro"));
    db::RecordSet rs = r.bnc4().query(q.sql, q.params);
    if (rs.count() != 1) state.SkipWithError("the unit was not found once");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  const auto backends = benchsupport::backends();
  const std::pair<ChaveRastreio, const char*> chaves[] = {
      {ChaveRastreio::SeloOS, "S"}, {ChaveRastreio::Cilindro, "C"}, {ChaveRastreio::Patrimonio, "P"}};
  const char* const nomes[] = {"BM_RastreiaSelo500000", "BM_RastreiaCilindro500000", "BM_RastreiaPatrimonio500000"};
  // The backend is the outer loop so that its three searches run in a row and share one fill; with
  // the loops swapped, the register would be refilled at each change of backend.
  for (const auto& [backend, nome] : backends) {
    for (int k = 0; k < 3; ++k) {
      // Plain copies for the lambda: before C++20 a structured binding cannot be captured.
      const db::Backend b = backend;
      const ChaveRastreio chave = chaves[k].first;
      const char* prefixo = chaves[k].second;
      benchmark::RegisterBenchmark(QStringLiteral("%1/%2").arg(QLatin1String(nomes[k]), QLatin1String(nome)).toUtf8().constData(),
                                   [b, chave, prefixo](benchmark::State& st) { busca(st, b, chave, prefixo); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  }
  benchsupport::ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Closes the database while app still exists; left to static destruction, this would happen
  // after main has returned.
  atual.reset();
  return benchsupport::finish(reporter);
}

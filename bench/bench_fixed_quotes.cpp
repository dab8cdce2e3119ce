// The recalculation of the fixed monthly quotes: 10,000 clients with ten
// staged lines each, embedded and on PostgreSQL (when TARVENDO_PG_PORT and
// the other TARVENDO_PG_ variables name a server), under 0.5 s. Each run
// saves other conditions than the run before (texts, additions and
// discounts), so every line changes every time.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "bench_server.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "sales/fixed_quote_record.h"
#include "sales/schema.h"

namespace {

// With Linhas this gives 100,000 staged lines, and it is also the number of sums expected at the
// end.
constexpr int Clientes = 10000;
constexpr int Linhas = 10;

struct Base {
  QTemporaryDir dir;

  explicit Base(db::Backend backend) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre2"), QStringLiteral("ORCAMENTOS")});
    const bool pg = backend == db::Backend::Postgres;
    // Both forms count from 0 to 99,999 inclusive. The recursive one stops adding at g < 99999,
    // since its last step still yields g + 1.
    const QString serie =
        pg ? QStringLiteral("generate_series(0, %1) g").arg(Clientes * Linhas - 1)
           : QStringLiteral("(WITH RECURSIVE s(g) AS (SELECT 0 UNION ALL SELECT g + 1 FROM s WHERE g < %1) SELECT g FROM s)")
                 .arg(Clientes * Linhas - 1);
    // Integer division puts ten consecutive lines under one client: g from 0 to 9 gives 00000, g =
    // 99999 gives 09999. arg fills the lowest-numbered marker, here %1, so the %05 of printf's
    // format stays as it is.
    const QString cliente = pg ? QStringLiteral("lpad((g / %1)::text, 5, '0')").arg(Linhas)
                               : QStringLiteral("printf('%05d', g / %1)").arg(Linhas);
    // Value and quantity vary with g: g = 20 gives 5 + 3 = 8 and 1 + 2 = 3. Both texts go in by
    // one arg call, which leaves the %05d inside cliente alone, and the spaces in "g % 17" keep it
    // from reading as a marker.
    d->executeNative(QStringLiteral("INSERT INTO mestre2.\"orcamentos\" (\"codigo do cliente\", \"servico\", \"discriminacao\", "
                                    "\"valor 2\", \"quantidade\") SELECT %1, '10001', 'RECARGA', 5 + (g % 17), 1 + (g % 3) "
                                    "FROM %2")
                         .arg(cliente, serie));
    d->executeNative(QStringLiteral("ANALYZE mestre2.\"orcamentos\""));
    benchsupport::adoptWithKeys(std::move(d), {{"BNC3", "mestre2"}, {"BNC7", "ORCAMENTOS"}});
  }
  // Closes the connections while dir still exists, as members are destroyed only after this body.
  ~Base() { db::connections().closeAll(); }
};

void recalculo(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  const db::Connection& bnc3 = db::connections().get(QStringLiteral("BNC3"));
  const db::Connection& bnc7 = db::connections().get(QStringLiteral("BNC7"));
  // The procedure is looked up under the connection's own catalog and dereferenced at once, so
  // each name used below must be registered for that catalog before the benchmark runs.
  const auto roda = [](const db::Connection& c, const char* nome) {
    db::runProcedure(c, *db::procedures().find(c.catalog(), QString::fromLatin1(nome)), {});
  };
  // Each step's time in ms, over the iterations, as a counter of its own.
  std::map<std::string, double> passos;
  // Adds the step's time to its total, nanoseconds divided by 1e6; a name's first use starts from
  // zero. Saving the conditions is not measured here, so the counters add up to less than the
  // whole iteration.
  const auto mede = [&](const db::Connection& c, const char* nome) {
    QElapsedTimer t;
    t.start();
    roda(c, nome);
    passos[nome] += double(t.nsecsElapsed()) / 1e6;
  };
  int vez = 0;
  for (auto _ : state) {
    const bool par = vez++ % 2 == 0;
    // Starts from the conditions as they stand and overwrites five fields, so anything else in the
    // record is saved back unchanged.
    sales::CondicoesFixas k = sales::mantemcondicoes(bnc7);
    k.validade = par ? QStringLiteral("10 DIAS") : QStringLiteral("15 DIAS");
    k.prazo = par ? QStringLiteral("5 DIAS") : QStringLiteral("7 DIAS");
    k.acrescimos = par ? std::array<double, 3>{10, 20, 30} : std::array<double, 3>{12, 22, 32};
    k.descontos = par ? std::array<double, 3>{0, 5, 10} : std::array<double, 3>{1, 6, 11};
    // Only the first of the three texts alternates; the other two are the same in every run.
    k.condicoes = {par ? QStringLiteral("A VISTA") : QStringLiteral("28 DIAS"), QStringLiteral("30/60"),
                   QStringLiteral("30/60/90")};
    sales::gravacondicoes(bnc7, k);
    mede(bnc7, "ATUALIZACONDICOES");
    // These five run on mestre2 in the listed order, after the conditions have been saved and
    // applied through ORCAMENTOS.
    for (const char* p : {"ATUALIZA_O_VALOR2_COM_ACRESCIMOS", "ATUALIZA_SUB_TOTAIS", "EXCLUI_SOMAS", "SOMA_DOS_TOTAIS",
                          "ATUALIZA_TOTAIS_DE_ORCAMENTOS"})
      mede(bnc3, p);
  }
  // kAvgIterations divides each total by the iterations: 200 ms gathered over four runs shows as
  // 50.
  for (const auto& [nome, ms] : passos) state.counters[nome] = benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
  // One sum per client must remain however often the loop ran. Sums left over from a former run
  // would raise the count, to 20,000 after two runs.
  if (db::toInteger(bnc3.scalar(QStringLiteral("SELECT COUNT(*) FROM [SOMAS DOS ORCAMENTOS]"))) != Clientes)
    state.SkipWithError("a quote was not summed");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  sales::declareSchema(db::schema());
  sales::registraprocedimentosfixos(db::procedures());
  // These settings are shared by the whole process, so they are set once before any benchmark
  // starts and every run works with the same values.
  common::configuracoes().configuracao[3] = 50.0;
  common::configuracoes().configuracao[4] = 100.0;
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_RecalculoOrcamentosFixos10000", recalculo, 4);
  return benchsupport::runBenchmarks();
}

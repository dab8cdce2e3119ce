// The liferaft services sheet on the embedded database: "ok" on a sheet of
// a VERSO holding 20,000 lines of other checklists (under 30 ms): storing
// the line and reading the sheet's lines back, as the grid does after it.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "marine/schema.h"
#include "marine/servbalsas_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

namespace {

// Folhas fills VERSO in one transaction and opens the key BNC5 on it; BM_OkNaFolha then stores one
// service code on the same sheet over and over, reading the sheet back each time. The sheet has an
// ORDEM the filling does not use, so it starts empty and the final count sees just what gravaverso
// left. main declares the marine schema first, because Folhas installs from db::schema().
struct Folhas {
  QTemporaryDir dir;

  explicit Folhas(int linhas) {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(), {QStringLiteral("mestre2"), QStringLiteral("mestre4")});
    {
      db::Transaction tx(*d);
      // Spreads the lines over ORDEM 1 to 20, BALSA 1 to 100 and, for 20,000 lines, NAVIO 1 to 10.
      // Line i = 4125 gets ORDEM 6, NAVIO 3, BALSA 7 and service 60025.
      for (int i = 0; i < linhas; ++i)
        d->execute(QStringLiteral("mestre4"),
                   QStringLiteral("INSERT INTO VERSO (ORDEM, NAVIO, BALSA, SERVICO, DESCRICAO, QUANTIDADE, UNIT, TOTAL) "
                                  "VALUES (?, ?, ?, ?, 'SERVICO', 1, 10, 10)"),
                   {1 + i % 20, 1 + i / 2000, 1 + (i / 20) % 100, QStringLiteral("6%1").arg(i % 50, 4, 10, QLatin1Char('0'))});
      tx.commit();
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC5", "mestre4"}});
  }
  // The shared connections own the database; this looks the key up at each call.
  const db::Connection& bnc5() { return db::connections().get(QStringLiteral("BNC5")); }
};

void BM_OkNaFolha(benchmark::State& state) {
  Folhas f(20000);
  const marine::FolhaVerso folha{21, 3, 7};
  marine::LinhaVerso l{QStringLiteral("60001"),
                       QStringLiteral("TROCA DE GAS"),
                       3,
                       db::Money::fromDouble(150.5),
                       db::Money::fromDouble(451.5),
                       QStringLiteral("GAS CHANGE"),
                       QDate(2026, 3, 10)};
  int n = 0;
  for (auto _ : state) {
    // A new quantity each round, so the line stored differs from the one on file.
    l.quantidade = ++n;
    marine::gravaverso(f.bnc5(), folha, l);
    const db::RecordSet rs = f.bnc5().query(
        QStringLiteral("SELECT SERVICO, DESCRICAO, QUANTIDADE, UNIT, TOTAL, [DESCRICAO INGLES], NAVIO, BALSA, "
                       "[DATA LANCAMENTO], INVOICE, INVOICE2, ID, ORDEM FROM VERSO WHERE NAVIO = ? AND BALSA = ? AND ORDEM = ?"),
        {folha.navio, folha.balsa, folha.ordem});
    benchmark::DoNotOptimize(rs.count());
  }
  // However many rounds ran, one line must remain: storing the same code again has to replace the
  // line, not add another.
  if (db::toInteger(f.bnc5().scalar(QStringLiteral("SELECT COUNT(*) FROM VERSO WHERE ORDEM = 21"))) != 1)
    state.SkipWithError("the sheet does not hold one line of its code");
}
BENCHMARK(BM_OkNaFolha)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  marine::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}

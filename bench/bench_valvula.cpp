// Valve test batches, embedded and on PostgreSQL (when TARVENDO_PG_PORT and
// the other TARVENDO_PG_ variables name a server), over 100,000 batches: a
// batch looked up by its number as the batch box is left (under 20 ms), and
// the next number proposed when the form opens.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "workshop/schema.h"
#include "workshop/valve_batch_record.h"

namespace {

// The lookups draw their numbers from 1 to this limit, and the expected next number in proximolote
// is this plus one, written out there; a change here must reach that text too.
constexpr int kLotes = 100000;

struct Lotes {
  QTemporaryDir dir;

  explicit Lotes(db::Backend backend) {
    const db::ServerSettings s = benchsupport::freshDatabase(backend, dir.path());
    auto d = db::Database::open(s);
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre4")});
    {
      db::Transaction tx(*d);
      // Batches run without gaps from 000000001V to 000100000V, with every third one left open.
      // The dates repeat after 700 days, so they do not follow the numbers.
      for (int i = 1; i <= kLotes; ++i)
        d->execute(QStringLiteral("mestre4"),
                   QStringLiteral("INSERT INTO [NOVA HIDRO VALV] (LOTE, Data, quant, [MARCA/FABRI], [QUANTIA TESTADA], "
                                  "[TOTAL REPROV], [CLI/FERRO], FECHADO, [TOTAL APROV]) VALUES (?, ?, 100, 'KIDDE', '100', 7, "
                                  "TRUE, ?, 93)"),
                   {QStringLiteral("%1V").arg(i, 9, 10, QLatin1Char('0')), QDate(2024, 1, 1).addDays(i % 700), i % 3 != 0});
      tx.commit();
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC5", "mestre4"}});
  }
  // Runs before `dir` is removed, so the database is closed while its folder still exists.
  ~Lotes() { db::connections().closeAll(); }
  const db::Connection& bnc5() { return db::connections().get(QStringLiteral("BNC5")); }
};

void achalote(benchmark::State& state, db::Backend backend) {
  Lotes l(backend);
  int n = 0;
  for (auto _ : state) {
    // Jumps around the batches without a random generator: from 0 it goes to 1, 7920, 18481 and so
    // on. The remainder plus 1 stays within 1 to 100,000, so the batch exists, and the largest
    // product, 791,900,000, fits an int.
    n = n * 7919 % kLotes + 1;
    if (!workshop::achalotevalvula(l.bnc5(), workshop::formatalote(QString::number(n))))
      state.SkipWithError("a batch is missing");
  }
}

void proximolote(benchmark::State& state, db::Backend backend) {
  Lotes l(backend);
  // Nothing is stored between calls, so the answer stays one past the last batch, 000100000V.
  for (auto _ : state)
    if (workshop::proximolote(l.bnc5()) != QStringLiteral("000100001V")) state.SkipWithError("the wrong number");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_AchaLoteEntre100000", achalote, 200);
  benchsupport::registerPerBackend("BM_ProximoLoteEntre100000", proximolote, 50);
  return benchsupport::runBenchmarks();
}

// The liferaft checklist on the embedded database: "Nova Lista" over 400
// raft materials (under 200 ms), and the stock write-off of a checklist of
// 300 lines (under 1 s).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "marine/checklist_record.h"
#include "marine/schema.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "purchasing/schema.h"
#include "registers/schema.h"

namespace {

// Zero-pads to four digits, so 7 gives "E0007". The same code links a material to its lot, and
// codes keep one width as long as i stays below 10000; the fixtures here stop at 400.
QString codigo(int i) { return QStringLiteral("E%1").arg(i, 4, 10, QLatin1Char('0')); }

struct Oficina {
  QTemporaryDir dir;

  explicit Oficina(int materiais) {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre2"), QStringLiteral("mestre4")});
    {
      // One transaction covers the level and all material and lot inserts, and this block ends its
      // life before the database is moved away below.
      db::Transaction tx(*d);
      // The level carries the balsa flag and the materials inserted below carry the level 'EN';
      // that link is what makes them raft materials for the checklist.
      d->execute(QStringLiteral("mestre"),
                 QStringLiteral("INSERT INTO [NIVEIS DE MATERIAIS] (NIVEL, balsa) VALUES ('EN', TRUE)"));
      for (int i = 0; i < materiais; ++i) {
        d->execute(QStringLiteral("mestre1"),
                   QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], [PRODUTO E PECAS], NIVEL, QUANTIDADE, "
                                  "[VALOR UNITARIO]) VALUES (?, 'ITEM', 'EN', 1000, 2)"),
                   {codigo(i)});
        d->execute(QStringLiteral("mestre1"),
                   QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE, [DATA LANCAMENTO]) "
                                  "VALUES ('L1', ?, 1000, ?)"),
                   {codigo(i), QDateTime(QDate(2026, 1, 1), QTime(0, 0))});
      }
      tx.commit();
    }
    // Ownership of the database passes to the connection registry here, so d must not be used
    // afterwards; both benchmarks reach the data through the two keys named here.
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC5", "mestre4"}});
  }
  const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
  const db::Connection& bnc5() { return db::connections().get(QStringLiteral("BNC5")); }
};

void BM_NovaLista(benchmark::State& state) {
  Oficina o(400);
  for (auto _ : state) marine::novalista(o.bnc5(), {1, 1, QStringLiteral("00001260001"), {}});
  // Counting is limited to ordem 1 so that lines of other checklists cannot hide a wrong number;
  // 400 is the number of materials the fixture was built with.
  if (db::toInteger(o.bnc5().scalar(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS BALSA] WHERE ordem = 1"))) != 400)
    state.SkipWithError("the checklist does not hold the raft materials");
}
BENCHMARK(BM_NovaLista)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BaixaEquipamentos(benchmark::State& state) {
  Oficina o(300);
  const int ordem = marine::novalista(o.bnc5(), {1, 1, QString(), {}}).ordem;
  // No WHERE is needed, because the fixture's fresh database holds just the checklist made above.
  o.bnc5().execute(QStringLiteral("UPDATE [EQUIPAMENTOS BALSA] SET TOTAL = 1"));
  QList<int> ids;
  // The line IDs are gathered before the timed loop, so this lookup is not part of the measured
  // write-off.
  db::RecordSet rs = o.bnc5().query(QStringLiteral("SELECT ID FROM [EQUIPAMENTOS BALSA] WHERE ordem = ?"), {ordem});
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) ids.append(int(db::toInteger(rs.value(0))));
  int baixados = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Clears the written-off mark outside the timing, so that a repeated iteration starts again
    // from 300 open lines.
    o.bnc5().execute(QStringLiteral("UPDATE [EQUIPAMENTOS BALSA] SET baixado = FALSE"));
    state.ResumeTiming();
    baixados =
        marine::baixaequipamentos(o.bnc5(), o.bnc(), ids, QStringLiteral("00001"), QStringLiteral("1.1"), QDate(2026, 4, 1));
  }
  // The variable is overwritten on each pass, so this checks the count of the last iteration.
  if (baixados != 300) state.SkipWithError("not every line was written off");
}
BENCHMARK(BM_BaixaEquipamentos)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The schemas must be declared before the benchmarks run, since each fixture installs its
  // catalogs from db::schema().
  marine::declareSchema(db::schema());
  registers::declareSchema(db::schema());
  purchasing::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}

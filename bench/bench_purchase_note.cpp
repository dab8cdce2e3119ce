// Purchase notes, embedded and on PostgreSQL (when TARVENDO_PG_PORT and the
// other TARVENDO_PG_ variables name a server): the running totals of a
// 500-line batch among 100,000 item rows (under 20 ms), and a note loaded
// by its batch number among 100,000 notes, header and items (under 100 ms).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "purchasing/purchase_note_record.h"
#include "purchasing/schema.h"

namespace {

// Fills the purchase tables with set-based statements and times two reads on them. Two small
// helpers spell the row series and the text cast for each backend, so the fixture can write both
// tables with a few INSERT ... SELECT and no call per row. Each benchmark builds its own fixture,
// reaches it through the process-wide BNC key and only reads, so every iteration sees the same
// rows. Results are compared with values known from the seeding.
constexpr int Notas = 100000;
// Counts the whole item table, the measured batch included: 99,500 single items plus 500 lines.
// Notes 99,501 to 100,000 therefore have no item.
constexpr int Itens = 100000;
constexpr int Linhas = 500;

// 1 to n as the rows of a FROM, the number named g.
QString serie(db::Backend backend, int n) {
  // Both forms run from 1 to n inclusive, so 3 gives 1, 2, 3. They differ below 1: generate_series
  // gives no row, while the recursive query still gives its starting 1.
  return backend == db::Backend::Postgres
             ? QStringLiteral("generate_series(1, %1) g").arg(n)
             : QStringLiteral("(WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < %1) SELECT g FROM s)")
                   .arg(n);
}
// Gives the number as plain digits without padding, so row 54321 becomes the batch '54321'. The
// expression is pasted into the statement as it stands, so it must be SQL and not a value.
QString texto(db::Backend backend, const char* expr) {
  return backend == db::Backend::Postgres ? QStringLiteral("(%1)::text").arg(QLatin1String(expr))
                                          : QStringLiteral("CAST(%1 AS TEXT)").arg(QLatin1String(expr));
}

struct Base {
  QTemporaryDir dir;

  explicit Base(db::Backend backend) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre"), QStringLiteral("mestre1")});
    // The same number serves as batch and as note number, which lets a note be found later by
    // either value.
    d->executeNative(QStringLiteral("INSERT INTO mestre1.\"compras\" (\"numero do lote\", \"numero da nota\", \"fornecedor\", "
                                    "\"valor total da nota\") SELECT %1, %1, '00012', 100 FROM %2")
                         .arg(texto(backend, "g"), serie(backend, Notas)));
    // The note of the batch measured, beside them.
    d->executeNative(
        QStringLiteral("INSERT INTO mestre1.\"compras\" (\"numero do lote\", \"fornecedor\") VALUES ('L500', '00012')"));
    // One item of every note, then the 500 lines of the batch measured.
    d->executeNative(QStringLiteral("INSERT INTO mestre1.\"movimento compras\" (\"lote\", \"numero nota\", "
                                    "\"codigo do produto\", \"quantidade\", \"unitario\", \"total\", \"icms %\", \"ipi %\", "
                                    "\"valor do ipi\", \"baixado\", \"percentual\", \"icms subst\") "
                                    "SELECT %1, %1, '00001', 2, 10, 20, 18, 5, 1, %3, 100, 0 FROM %2")
                         .arg(texto(backend, "g"), serie(backend, Itens - Linhas),
                              backend == db::Backend::Postgres ? QStringLiteral("false") : QStringLiteral("0")));
    // Each line is worth 37.5 + 3.75 + 0.25 = 41.5, the sum the totals benchmark expects. The
    // percent signs inside the column names survive arg() because no digit follows them.
    d->executeNative(QStringLiteral("INSERT INTO mestre1.\"movimento compras\" (\"lote\", \"codigo do produto\", "
                                    "\"quantidade\", \"unitario\", \"total\", \"icms %\", \"ipi %\", \"valor do ipi\", "
                                    "\"baixado\", \"percentual\", \"icms subst\") "
                                    "SELECT 'L500', %1, 3, 12.5, 37.5, 18, 10, 3.75, %3, 100, 0.25 FROM %2")
                         .arg(texto(backend, "g"), serie(backend, Linhas),
                              backend == db::Backend::Postgres ? QStringLiteral("false") : QStringLiteral("0")));
    // Refreshes the planner's statistics after the bulk load, so that indexes are chosen from the
    // real row counts.
    for (const char* t : {"mestre1.\"compras\"", "mestre1.\"movimento compras\""})
      d->executeNative(QStringLiteral("ANALYZE %1").arg(QLatin1String(t)));
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}});
  }
  // Runs before the folder member is destroyed, and leaves the process-wide set closed for the
  // next fixture.
  ~Base() { db::connections().closeAll(); }
};

void totaisdolote(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
  for (auto _ : state) {
    const purchasing::TotaisNota t = purchasing::totaisdanota(bnc, QStringLiteral("L500"));
    // 500 lines of 41.5 make 20,750. These fractions are exact in binary, so the product has no
    // rounding error before it becomes Money.
    if (t.total() != db::Money::fromDouble(Linhas * (37.5 + 3.75 + 0.25))) state.SkipWithError("the total is wrong");
  }
}

void carreganota(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
  // Declared after the fixture, so it is destroyed first, while the connection its recordset reads
  // from is still open.
  db::DataControl dat;
  for (auto _ : state) {
    // Any number up to 99,500 would do, as those notes have exactly one item, which the count
    // below relies on.
    const std::optional<purchasing::NotaCompra> n = purchasing::lenota(bnc, QStringLiteral("54321"));
    if (!n) state.SkipWithError("the note is missing");
    purchasing::listaitensnota(dat, n->lote, n->nota);
    if (dat.recordset().count() != 1) state.SkipWithError("the items are missing");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Must come before any benchmark runs, because the fixture installs whatever db::schema() holds
  // at that moment.
  purchasing::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_TotaisDe500LinhasEntre100000", totaisdolote);
  benchsupport::registerPerBackend("BM_NotaPorLoteEntre100000", carreganota);
  return benchsupport::runBenchmarks();
}

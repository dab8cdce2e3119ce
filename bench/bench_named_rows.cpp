// A product's deletion as its register makes it, embedded and on
// PostgreSQL (when TARVENDO_PG_PORT and the other TARVENDO_PG_ variables
// name a server), over 1,000, 10,000 and 100,000 stock movements and as
// many purchase lines, nine in ten of each naming one product (P0001) and
// the rest fifty others, the server's statistics taken:
// - the deletion of P0001, refused by its own look-again;
// - P0001 deleted by a bare statement and committed: refused by the
//   database's check at commit, which looks for a naming row of a value
//   that holds most of them, after the plan it keeps for the function has
//   seen others;
// - the deletion of a product nothing names (P9999), done and committed
//   (the commit's check finding nothing); made again, unmeasured, after
//   each run.
// Each against its floor in the same run, the same deletion as a bare
// statement, committed: the register's refusal of P0001 against the bare
// deletion refused at its commit, and the deletion of P9999 done against
// the bare one done (on the embedded database a commit waits for the disk). Target: each within 2 ms, and flat across the
// sizes.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_floor.h"
#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "purchasing/schema.h"
#include "registers/product_record.h"
#include "registers/schema.h"

namespace {

const QString Cheio = QStringLiteral("P0001");
const QString Livre = QStringLiteral("P9999");

struct Base {
  QTemporaryDir dir;
  Base(db::Backend backend, int linhas) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre"), QStringLiteral("mestre1")});
    const bool pg = backend == db::Backend::Postgres;
    // The products, then their movements and purchase lines: nine in ten
    // name P0001, the others P0002 to P0051 in turn.
    d->executeNative(QStringLiteral("INSERT INTO mestre1.materiais (\"codigo do produto\") SELECT %1 FROM %2")
                         .arg(pg ? QStringLiteral("'P' || lpad(g::text, 4, '0')") : QStringLiteral("printf('P%04d', g)"),
                              benchsupport::numberedRows(backend, 51)));
    d->executeNative(QStringLiteral("INSERT INTO mestre1.materiais (\"codigo do produto\") VALUES ('P9999')"));
    const QString produto = pg ? QStringLiteral("CASE WHEN g % 10 = 0 THEN 'P' || lpad((2 + g / 10 % 50)::text, 4, '0') ELSE 'P0001' END")
                               : QStringLiteral("CASE WHEN g % 10 = 0 THEN printf('P%04d', 2 + g / 10 % 50) ELSE 'P0001' END");
    d->executeNative(QStringLiteral("INSERT INTO mestre1.\"movimento estoque\" (\"codigo do produto\", \"tipo movimento\", quantidade) "
                                    "SELECT %1, 'E', 1 FROM %2")
                         .arg(produto, benchsupport::numberedRows(backend, linhas)));
    // Each purchase line its own note, whose header it names by its batch.
    d->executeNative(QStringLiteral("INSERT INTO mestre1.compras (\"numero do lote\", \"numero da nota\") "
                                    "SELECT 'L' || g, '1' FROM %1")
                         .arg(benchsupport::numberedRows(backend, linhas)));
    d->executeNative(QStringLiteral("INSERT INTO mestre1.\"movimento compras\" (lote, \"numero nota\", \"codigo do produto\") "
                                    "SELECT %1, '1', %2 FROM %3")
                         .arg(QStringLiteral("'L' || g"), produto, benchsupport::numberedRows(backend, linhas)));
    if (pg)
      for (const char* t : {"materiais", "movimento estoque", "movimento compras"})
        d->executeNative(QStringLiteral("ANALYZE mestre1.\"%1\"").arg(QLatin1String(t)));
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}});
    // The plan the server keeps for the commit's check has seen other values first.
    for (int i = 2; i <= 8; ++i) apaga(QStringLiteral("P%1").arg(i, 4, 10, QChar(u'0')));
  }
  ~Base() { db::connections().closeAll(); }

  static const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
  // A bare deletion, committed: true when the database refused it.
  static bool apaga(const QString& codigo) {
    try {
      db::Transaction tx(bnc().database());
      bnc().execute(QStringLiteral("DELETE FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"), {codigo});
      tx.commit();
    } catch (const db::DbError& e) {
      return e.namedRow();
    }
    return false;
  }
};

void recusada(benchmark::State& st, db::Backend backend, int linhas) {
  Base b(backend, linhas);
  for (auto _ : st)
    if (registers::excluiproduto(Base::bnc(), Cheio) != registers::RecusaExclusao::TemMovimento) st.SkipWithError("P0001 was not kept");
}

void nocommit(benchmark::State& st, db::Backend backend, int linhas) {
  Base b(backend, linhas);
  for (auto _ : st)
    if (!Base::apaga(Cheio)) st.SkipWithError("the database let P0001 go");
}

void feita(benchmark::State& st, db::Backend backend, int linhas) {
  Base b(backend, linhas);
  for (auto _ : st) {
    if (registers::excluiproduto(Base::bnc(), Livre) != registers::RecusaExclusao::Nenhuma) st.SkipWithError("P9999 was kept");
    st.PauseTiming();
    Base::bnc().execute(QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO]) VALUES (?)"), {Livre});
    st.ResumeTiming();
  }
}

// The same deletion of P9999 as a bare statement, committed: what the
// database itself does (its check at commit included).
void nua(benchmark::State& st, db::Backend backend, int linhas) {
  Base b(backend, linhas);
  for (auto _ : st) {
    if (Base::apaga(Livre)) st.SkipWithError("the database kept P9999");
    st.PauseTiming();
    Base::bnc().execute(QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO]) VALUES (?)"), {Livre});
    st.ResumeTiming();
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  registers::declareSchema(db::schema());
  purchasing::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  const std::vector<int> linhas{1000, 10000, 100000};
  const std::pair<const char*, benchsupport::SizedBody> corpos[] = {{"BM_ExclusaoNua", nua},
                                                                     {"BM_ExclusaoRecusada", recusada},
                                                                     {"BM_RecusadaNoCommit", nocommit},
                                                                     {"BM_ExclusaoFeita", feita}};
  for (const auto& [backend, sufixo] : benchsupport::backends())
    for (int n : linhas)
      for (const auto& [nome, corpo] : corpos)
        benchmark::RegisterBenchmark((std::string(nome) + '/' + sufixo + '/' + std::to_string(n)).c_str(),
                                     [corpo = corpo, backend = backend, n](benchmark::State& st) { corpo(st, backend, n); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(200);
  benchsupport::MedianReporter times;
  benchsupport::ErrorCountingReporter reporter(&times);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchsupport::printRatios(times, "the register's deletion of P0001 refused against the same deletion bare, refused at its commit",
                            "BM_ExclusaoRecusada", "BM_RecusadaNoCommit", linhas, 0);
  benchsupport::printRatios(times, "the register's deletion done against the same deletion bare", "BM_ExclusaoFeita", "BM_ExclusaoNua",
                            linhas, 0);
  return benchsupport::finish(reporter);
}

// Purchase orders among 100,000 heads, embedded and on PostgreSQL (when
// TARVENDO_PG_PORT and the other TARVENDO_PG_ variables name a server):
// loading one order with its items (under 100 ms), and the recomputation
// of the totals and instalments of an order of 500 items (under 50 ms).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "purchasing/purchase_order_record.h"
#include "purchasing/schema.h"

namespace {

constexpr int Pedidos = 100000;
constexpr int Itens = 500;
const QString Pedido = QStringLiteral("54321");

// 1 to n as the rows of a FROM, the number named g.
QString serie(db::Backend backend, int n) {
  return backend == db::Backend::Postgres
             ? QStringLiteral("generate_series(1, %1) g").arg(n)
             : QStringLiteral("(WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < %1) SELECT g FROM s)")
                   .arg(n);
}
// Turns a number expression into text for the code columns. The parentheses in the PostgreSQL form
// matter because :: binds tighter than arithmetic: without them g % 3::text would cast only the 3.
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
    // One INSERT ... SELECT builds all the heads inside the database. Their codes are the plain
    // numbers '1' to '100000', without leading zeros, so 'P500' below cannot collide with one of
    // them.
    d->executeNative(QStringLiteral("INSERT INTO mestre.\"compras de materiais pedido\" (\"codigo do pedido\", \"fornecedor\", "
                                    "\"valor total do pedido\") SELECT %1, '00012', 100 FROM %2")
                         .arg(texto(backend, "g"), serie(backend, Pedidos)));
    // The order measured, beside them.
    d->executeNative(QStringLiteral("INSERT INTO mestre.\"compras de materiais pedido\" (\"codigo do pedido\", \"fornecedor\") "
                                    "VALUES ('P500', '00012')"));
    // Three items of every tenth order, and the 500 of the one measured.
    d->executeNative(QStringLiteral("INSERT INTO mestre.\"compras materiais itens\" (\"codigo pedido\", \"codigo\", "
                                    "\"quantidade\", \"valor unitario\", \"icms\", \"ipi\", \"icms subst\") "
                                    "SELECT %1, %2, 2, 10, 18, 5, 1 FROM %3")
                         .arg(texto(backend, "g * 10 / 3"), texto(backend, "g % 3"), serie(backend, Pedidos * 3 / 10)));
    // Every item is 3 units at 12.5, which is 37.5 a line; recalculapedido checks its base against
    // this figure, so the two must change together.
    d->executeNative(QStringLiteral("INSERT INTO mestre.\"compras materiais itens\" (\"codigo pedido\", \"codigo\", "
                                    "\"quantidade\", \"valor unitario\", \"icms\", \"ipi\", \"icms subst\") "
                                    "SELECT 'P500', %1, 3, 12.5, 18, 10, 0.25 FROM %2")
                         .arg(texto(backend, "g"), serie(backend, Itens)));
    // Refreshes the planner's statistics after the bulk load, so that the timed queries are
    // planned for full tables and not for the empty ones just installed.
    for (const char* t : {"mestre.\"compras de materiais pedido\"", "mestre.\"compras materiais itens\""})
      d->executeNative(QStringLiteral("ANALYZE %1").arg(QLatin1String(t)));
    // Ownership of the database leaves d here; from now on it is reached through
    // db::connections(), by key. Both tables were filled in mestre, which is why the benchmarks
    // ask for BNC1.
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}});
  }
  // The body runs before the members are destroyed, so the connections are closed by the time
  // QTemporaryDir removes its folder.
  ~Base() { db::connections().closeAll(); }
};

void carregapedido(benchmark::State& state, db::Backend backend) {
  // Installing and filling happen before the loop over state, so they are not part of the measured
  // time.
  Base b(backend);
  const db::Connection& bnc1 = db::connections().get(QStringLiteral("BNC1"));
  for (auto _ : state) {
    const std::optional<purchasing::PedidoCompra> p = purchasing::lepedido(bnc1, Pedido);
    // SkipWithError only marks the run as failed; it does not leave the function, so the rest of
    // this pass still executes.
    if (!p) state.SkipWithError("the order is missing");
    benchmark::DoNotOptimize(purchasing::totaisdopedido(bnc1, Pedido));
  }
}

void recalculapedido(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  const db::Connection& bnc1 = db::connections().get(QStringLiteral("BNC1"));
  for (auto _ : state) {
    const purchasing::TotaisPedido t = purchasing::totaisdopedido(bnc1, QStringLiteral("P500"));
    // 500 items of 37.5 make 18750. Both figures are exact in binary, so the comparison needs no
    // tolerance.
    if (t.baseicms != db::Money::fromDouble(Itens * 37.5)) state.SkipWithError("the base is wrong");
    // The total just computed feeds the instalments, so one pass times the two steps together.
    // DoNotOptimize keeps the otherwise unused result from being dropped.
    benchmark::DoNotOptimize(purchasing::parcelasdopedido(t.totalpedido, 6));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The tables must be declared before any benchmark runs, because each Base installs whatever
  // db::schema() holds at that moment.
  purchasing::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_PedidoEntre100000", carregapedido);
  benchsupport::registerPerBackend("BM_RecalculoDe500Itens", recalculapedido);
  return benchsupport::runBenchmarks();
}

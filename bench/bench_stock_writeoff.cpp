// The stock write-off of a saved note over 10,000 lots, embedded and on
// PostgreSQL (when TARVENDO_PG_PORT and the other TARVENDO_PG_ variables
// name a server), under 300 ms: one line that empties all 10,000 lots of
// its product (10,000 movements), and a note of 100 lines whose products
// hold 100 lots each (three lots taken per line). Each run is undone
// after it is measured.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_note_rows.h"
#include "bench_server.h"
#include "fiscal/schema.h"
#include "fiscal/stock_writeoff_record.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "purchasing/schema.h"
#include "registers/schema.h"

namespace {

constexpr int Lotes = 10000;

struct Base {
  QTemporaryDir dir;
  fiscal::PedidoDeBaixa pedido;

  // `produtos` products of Lotes / produtos lots of 1 unit each, entered
  // on consecutive days, and one line per product of `quantidade` from its
  // oldest lot.
  Base(db::Backend backend, int produtos, double quantidade) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre"), QStringLiteral("mestre1")});
    const bool pg = backend == db::Backend::Postgres;
    benchsupport::fillLots(*d, Lotes, produtos);
    if (pg) d->executeNative(QStringLiteral("ANALYZE"));
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}});
    const db::Connection& bnc1 = db::connections().get(QStringLiteral("BNC1"));
    for (int p = 0; p < produtos; ++p) {
      const QString produto = QStringLiteral("%1").arg(p, 5, 10, QChar(u'0'));
      const QString proprio = QStringLiteral("L%1").arg(p, 6, 10, QChar(u'0'));
      const QVariant id = bnc1.scalar(
          QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], LOTE, QUANTIDADE) "
                         "VALUES ('000123', 1, ?, ?, ?) RETURNING id"),
          {produto, proprio, quantidade});
      pedido.linhas.push_back({id.toLongLong(), QStringLiteral("000123"), produto, proprio, quantidade,
                               QStringLiteral("00042-0001")});
    }
    pedido.cnpjempresa = QStringLiteral("11.111.111/0001-11");
    pedido.agora = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
  }
  ~Base() { db::connections().closeAll(); }

  void mede(benchmark::State& state, int movimentos) {
    db::ConnectionSet& c = db::connections();
    const db::Connection& bnc = c.get(QStringLiteral("BNC"));
    for (auto _ : state) {
      // The save around it, undone once measured.
      db::Transaction t(bnc.database());
      const fiscal::BaixaDaNota r = fiscal::baixaestoquenota(bnc, c.get(QStringLiteral("BNC1")), pedido);
      if (r.resultado != fiscal::BaixaDaNota::Baixada || r.movimentos != movimentos)
        state.SkipWithError("the write-off did not go through");
      state.PauseTiming();
      t.rollback();
      state.ResumeTiming();
    }
  }
};

void todososlotes(benchmark::State& state, db::Backend backend) {
  Base b(backend, 1, Lotes);
  b.mede(state, Lotes);
}

void cemlinhas(benchmark::State& state, db::Backend backend) {
  Base b(backend, 100, 3);
  b.mede(state, 300);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  registers::declareSchema(db::schema());
  purchasing::declareSchema(db::schema());
  fiscal::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_BaixaDe10000Lotes", todososlotes, 10);
  benchsupport::registerPerBackend("BM_BaixaDe100LinhasSobre10000Lotes", cemlinhas, 20);
  return benchsupport::runBenchmarks();
}

// The seal register, embedded and on PostgreSQL (when TARVENDO_PG_PORT and
// the other TARVENDO_PG_ variables name a server): a purchase of 10,000
// seals into an empty register (under 2 s), and the stock count "Selos em
// Estoque" over 500,000 seals (under 50 ms).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/named_undo.h"
#include "platform/db/schema.h"
#include "workshop/schema.h"
#include "workshop/seal_record.h"

namespace {

constexpr int SelosDaCompra = 10000;
constexpr int SelosDoRegistro = 500000;

// The seal catalog on one backend, the key BNC6 open on it.
struct Registro {
  QTemporaryDir dir;

  explicit Registro(db::Backend backend) {
    const db::ServerSettings s = benchsupport::freshDatabase(backend, dir.path());
    auto d = db::Database::open(s);
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre5")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC6", "mestre5"}});
  }
  ~Registro() { db::connections().closeAll(); }
  const db::Connection& bnc6() { return db::connections().get(QStringLiteral("BNC6")); }
  // The last round's purchase undone, under a named undo: a purchase of seals on file is final.
  void esvazia() {
    db::Transaction tx(bnc6().database());
    db::NamedUndo desfaz(bnc6().database(), QStringLiteral("benchmark: a compra de selos outra vez por gravar"));
    bnc6().execute(QStringLiteral("DELETE FROM selos"));
    bnc6().execute(QStringLiteral("DELETE FROM [aquisicao selos]"));
    tx.commit();
  }
};

void compra(benchmark::State& state, db::Backend backend) {
  Registro r(backend);
  const workshop::CompraSelos c{QStringLiteral("NF-1"), QDate(2024, 3, 1), QStringLiteral("1"), QString::number(SelosDaCompra)};
  for (auto _ : state) {
    state.PauseTiming();
    r.esvazia();
    state.ResumeTiming();
    if (workshop::gravacompra(r.bnc6(), c).criados != SelosDaCompra) state.SkipWithError("a seal is missing");
  }
}

// A register of half a million seals: one in twenty used, one in fifty
// damaged, the rest in stock.
void estoque(benchmark::State& state, db::Backend backend) {
  Registro r(backend);
  db::Database& d = r.bnc6().database();
  if (backend == db::Backend::Postgres) {
    d.executeNative(QStringLiteral("INSERT INTO mestre5.selos (\"numero selo\", idcompra, usado, danificado) "
                                   "SELECT g::text, 1, g % 20 = 0, g % 50 = 0 FROM generate_series(1, %1) g")
                        .arg(SelosDoRegistro));
    d.executeNative(QStringLiteral("VACUUM ANALYZE mestre5.selos"));
  } else {
    d.executeNative(QStringLiteral("WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < %1) "
                                   "INSERT INTO mestre5.selos (\"numero selo\", idcompra, usado, danificado) "
                                   "SELECT CAST(n AS TEXT), 1, n % 20 = 0, n % 50 = 0 FROM g")
                        .arg(SelosDoRegistro));
    d.executeNative(QStringLiteral("ANALYZE"));
  }
  qint64 n = 0;
  for (auto _ : state) n = workshop::selosemestoque(r.bnc6());
  // Neither used (every 20th) nor damaged (every 50th): 500,000 - 25,000 - 10,000 + 5,000.
  if (n != 470000) state.SkipWithError("the count is wrong");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_CompraDe10000Selos", compra, 3);
  benchsupport::registerPerBackend("BM_SelosEmEstoque500000", estoque);
  return benchsupport::runBenchmarks();
}

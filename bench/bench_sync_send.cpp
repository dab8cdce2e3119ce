// The synchronisation send of 5,000 clients and 2,000 products, the
// registers embedded, to the hand-held tables of a loopback PostgreSQL
// central server (when TARVENDO_PG_PORT and the other TARVENDO_PG_
// variables name one), in adding mode, each run replacing the rows of the
// one before (under 5 s).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/money.h"
#include "platform/db/schema.h"
#include "registers/schema.h"
#include "registers/trelvix_client.h"
#include "remote/sync_send_record.h"
#include "sales/schema.h"

namespace {

// Measures a send from an embedded database to a PostgreSQL one, each reached through its own
// connection set. The fixture seeds the local registers, then creates the central catalogs and
// installs in them only the tables declared by declaratrelvix. The timed loop repeats the whole
// send over the same data and checks its counts. This name serves as both the central connection's
// key and its catalog, so creating, opening and fetching must all use it.
const QString kCentral = QStringLiteral("quilmar_quilmar1");

struct Envio {
  QTemporaryDir dir;
  db::ConnectionSet remoto;

  Envio() {
    auto d = db::Database::open(benchsupport::freshDatabase(db::Backend::Sqlite, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre1"), QStringLiteral("ORCAMENTOS")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC7", "ORCAMENTOS"}});
    const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
    db::Transaction t(*db::connections().database());
    bnc.execute(QStringLiteral("INSERT INTO VENDEDOR ([CODIGO DO VENDEDOR], VENDEDOR) VALUES ('00001', 'ANA')"));
    // Every tenth client, 500 in all, has no CGC; the others get one from their number, as
    // 0000000001/0001-00 for client 1. The check for 5,000 sent clients covers both kinds.
    for (int c = 1; c <= 5000; ++c)
      bnc.execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, CGC, ATIVO, web, vendedor, "
                                 "[DDD 1], [TELEFONE 1], cidade, LIMITE) VALUES (?, ?, ?, 'ATIVO', TRUE, '00001', '11', "
                                 "'3333-4444', 'SAO PAULO', ?)"),
                  {QStringLiteral("%1").arg(c, 5, 10, QLatin1Char('0')), QStringLiteral("CLIENTE %1 LTDA").arg(c),
                   c % 10 == 0 ? QString() : QStringLiteral("%1/0001-00").arg(c, 10, 10, QLatin1Char('0')),
                   1000.0});
    // Prices are exact cents and differ per product: product 1 costs 10.01 and product 2000 costs
    // 30.00.
    for (int p = 1; p <= 2000; ++p)
      bnc.execute(QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], [PRODUTO E PECAS], [VALOR UNITARIO], WEB, NIVEL) "
                                 "VALUES (?, ?, ?, TRUE, '01')"),
                  {QStringLiteral("%1").arg(p, 5, 10, QLatin1Char('0')), QStringLiteral("PRODUTO %1").arg(p),
                   QVariant::fromValue(db::Money::fromCents(1000 + p))});
    t.commit();

    auto central = db::Database::open(benchsupport::freshDatabase(db::Backend::Postgres, dir.path()));
    central->createCatalog(kCentral);
    central->createCatalog(QStringLiteral("quilmar1"));
    // A schema of its own, so that the tables main declares in db::schema() for the local database
    // are not installed on the central one.
    db::Schema s;
    registers::declaratrelvix(s);
    db::installTables(*central, s.tables());
    central->openCatalog(kCentral);
    central->openCatalog(QStringLiteral("quilmar1"));
    // The name is defined, the database handed over and only then the connection opened; central
    // is empty after the move.
    remoto.define(kCentral, kCentral);
    remoto.adopt(std::move(central));
    remoto.open(kCentral);
  }
  // Both sets are closed before the members go, so the temporary folder is removed with no
  // database open in it.
  ~Envio() {
    remoto.closeAll();
    db::connections().closeAll();
  }
};

void BM_EnvioDe5000ClientesE2000Produtos(benchmark::State& state) {
  Envio e;
  remote::PedidoEnvio p;
  p.clientes = p.produtos = true;
  // Refers into the fixture's own set, so it is valid only while e lives.
  const db::Connection& central = e.remoto.get(kCentral);
  for (auto _ : state) {
    const remote::ResultadoEnvio r = remote::enviatrelvix(db::connections().get(QStringLiteral("BNC")),
                                                          db::connections().get(QStringLiteral("BNC7")), central,
                                                          QStringLiteral("11.111.111/1111-80"), p);
    if (!r.enviado) state.SkipWithError((r.passo + QStringLiteral(": ") + r.motivo).toUtf8().constData());
    // Matches the seeding loops exactly; changing either of their limits means changing these
    // numbers.
    if (r.clientes != 5000 || r.precos != 2000) state.SkipWithError("not every row was sent");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  registers::declareSchema(db::schema());
  sales::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  // With no server named nothing is registered, and the program says why instead of failing. The
  // fixed three iterations keep the library from repeating the costly set-up to settle a count.
  if (benchsupport::postgresNamed())
    benchmark::RegisterBenchmark("BM_EnvioDe5000ClientesE2000Produtos/postgres", BM_EnvioDe5000ClientesE2000Produtos)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
  else
    std::printf("no TARVENDO_PG_PORT in the environment: the central PostgreSQL server is missing\n");
  return benchsupport::runBenchmarks();
}

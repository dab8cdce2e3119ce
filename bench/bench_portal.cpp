// One order of 300 units, 50 parts and 40 hoses sent whole to the
// inspection portal on a loopback PostgreSQL server (when TARVENDO_PG_PORT
// and the other TARVENDO_PG_ variables name one), the workshop's catalogs
// embedded: every section, the register's items added on the first send and
// brought up to date on the later ones (under 2 s).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "registers/portal_account.h"
#include "registers/remote_server.h"
#include "registers/schema.h"
#include "remote/portal_schema.h"
#include "remote/portal_transfer.h"
#include "workshop/schema.h"

namespace {

// Seeds one finished order in an embedded database, then times sending it to a portal catalog on
// PostgreSQL. The fixture fills the order through the process-wide connections and keeps the
// portal in a connection set of its own; the benchmark hands both sides to the transfer. The order
// number ties it together: header, progress, units, parts and hoses carry it, and the request asks
// for it. Nothing is reset between iterations, so a later send meets the rows an earlier one left.
// The library may call the benchmark function more than once, and each call builds the fixture
// anew.
const QString kOrdem = QStringLiteral("00001240001");

// The folder is declared first so that it is destroyed last, after the destructor body has closed
// the embedded database that lives in it.
struct Envio {
  QTemporaryDir dir;
  // Holds the portal's database only while the constructor prepares it; the move into the
  // connection set leaves it null afterwards.
  std::unique_ptr<db::Database> portal;
  db::ConnectionSet remoto;

  Envio() {
    auto d = db::Database::open(benchsupport::freshDatabase(db::Backend::Sqlite, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre3"), QStringLiteral("mestre4")});
    // Ownership of the database passes to the process-wide set here, so the seeding below goes
    // through the keys and no longer through d.
    benchsupport::adoptWithKeys(std::move(d), {{"BNC4", "mestre3"}, {"BNC5", "mestre4"}});
    const db::Connection& bnc4 = db::connections().get(QStringLiteral("BNC4"));
    const db::Connection& bnc5 = db::connections().get(QStringLiteral("BNC5"));
    const QDateTime saida(QDate(2024, 3, 1), QTime(10, 0));
    // Both catalogs belong to one database, so a single transaction covers the inserts through
    // either key, and the 393 rows cost one commit.
    db::Transaction t(*db::connections().database());
    bnc4.execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [CODIGO CLIENTE], [producao p1], [DATA FINALIZACAO]) "
                                "VALUES (?, '00001', FALSE, ?)"),
                 {kOrdem, saida});
    bnc4.execute(QStringLiteral("INSERT INTO ANDAMENTO ([NUMERO RETIRADA], Triagem) VALUES (?, 'JOAO')"), {kOrdem});
    for (int u = 1; u <= 300; ++u)
      bnc4.execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO FABRICANTE], TIPO, [CAPACIDADE NORMAL], "
                                  "UNIDADE, APROVADO, RECARGA, [INSPEÇAO], TESTE, TARA, [DATA SAIDA]) "
                                  "VALUES (?, ?, 'PQS', 6, 'KG', TRUE, TRUE, TRUE, FALSE, 1.5, ?)"),
                   {kOrdem, QStringLiteral("P%1").arg(u), saida});
    // The values P1 to P50 repeat the maker numbers of the first fifty units, so these parts point
    // at units of the same order.
    for (int p = 1; p <= 50; ++p)
      bnc4.execute(QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO PECA], [VALOR DA PEÇA], QUANTIDADE, PATRIMONIO) "
                                  "VALUES (?, 'G0001', 12.5, 1, ?)"),
                   {kOrdem, QStringLiteral("P%1").arg(p)});
    for (int m = 1; m <= 40; ++m)
      bnc5.execute(QStringLiteral("INSERT INTO [TESTE DE MANGUEIRA] (OSNUMERO, IDENTIFICACAO, TIPO, [COMPRIMENTO NOMINAL], "
                                  "[RESULTADO FINAL APROV]) VALUES (?, ?, '2', 15, TRUE)"),
                   {kOrdem, QStringLiteral("M%1").arg(m)});
    bnc5.execute(QStringLiteral("INSERT INTO [PECAS TESTE DE MANGUEIRA] (OSNUMERO, PECA1, QUANTIDADE1) VALUES (?, '00001', 2)"),
                 {kOrdem});
    t.commit();

    const QString catalogo = QString::fromLatin1(registers::CatalogoPortal);
    portal = db::Database::open(benchsupport::freshDatabase(db::Backend::Postgres, dir.path()));
    portal->createCatalog(catalogo);
    // A schema of its own keeps the portal's tables apart from db::schema(), which was installed
    // in the embedded database.
    db::Schema s;
    remote::declaraportal(s);
    db::installTables(*portal, s.tables());
    remoto.define(catalogo, catalogo);
    // The catalog and its tables are made before this move, while the pointer is still held here;
    // the key can be opened only once the set has its database.
    remoto.adopt(std::move(portal));
    remoto.open(catalogo);
  }
  ~Envio() {
    remoto.closeAll();
    db::connections().closeAll();
  }
};

void BM_OrdemDe300UnidadesNoPortal(benchmark::State& state) {
  Envio e;
  remote::PedidoPortal p;
  p.ordem = kOrdem;
  p.secoes = {true, true, true, true, true, true};
  p.regiao = 1;
  p.cidade = 1;
  p.localizacao = QStringLiteral("SALA");
  const registers::LoginPortal cliente{{}, {}, 12, false};
  const remote::BasesPortal bases{db::connections().get(QStringLiteral("BNC4")), db::connections().get(QStringLiteral("BNC5")),
                                  e.remoto.get(QString::fromLatin1(registers::CatalogoPortal))};
  for (auto _ : state) {
    const remote::ResultadoPortal r =
        remote::transfereordemportal(bases, p, &cliente, QStringLiteral("EXTINTORES MODELO"), QDate(2024, 3, 15));
    if (r.desfecho != remote::Desfecho::Concluida) state.SkipWithError(r.mensagem.toUtf8().constData());
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  registers::declareSchema(db::schema());
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  // With no server named nothing is registered, and the run just prints the notice. Real time is
  // measured because this process spends part of a send waiting for the server, which CPU time
  // would not show.
  if (benchsupport::postgresNamed())
    benchmark::RegisterBenchmark("BM_OrdemDe300UnidadesNoPortal/postgres", BM_OrdemDe300UnidadesNoPortal)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  else
    std::printf("no TARVENDO_PG_PORT in the environment: the portal's PostgreSQL server is missing\n");
  return benchsupport::runBenchmarks();
}

// The transport file for the inspection portal built from 20 orders of 500
// units each (with their hose tests and parts), embedded and on PostgreSQL
// (when TARVENDO_PG_PORT and the other TARVENDO_PG_ variables name a
// server): the file written under a temporary name, filled and put in
// place (under 2 s).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "registers/schema.h"
#include "workshop/exportar_record.h"
#include "workshop/schema.h"

namespace {

// Multiplied with Unidades in the check after each pass: 20 x 500 means the export must report
// 10000 units.
constexpr int Ordens = 20;
constexpr int Unidades = 500;

// Fixture holding one filled database for a whole run. The connection set it fills is shared by
// the process, so only one instance may be alive at a time.
struct Oficina {
  QTemporaryDir dir;
  QStringList ordens;

  explicit Oficina(db::Backend backend) {
    const db::ServerSettings s = benchsupport::freshDatabase(backend, dir.path());
    auto d = db::Database::open(s);
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre1"), QStringLiteral("mestre3"), QStringLiteral("mestre4")});
    // Ownership of the database moves to the shared set here, leaving d empty. Installation
    // therefore has to come before this call, and later access goes through db::connections().
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC4", "mestre3"}, {"BNC5", "mestre4"}});
    const db::Connection& bnc4 = db::connections().get(QStringLiteral("BNC4"));
    const db::Connection& bnc5 = db::connections().get(QStringLiteral("BNC5"));
    // One transaction spans the more than 10,000 inserts made through both connections, instead of
    // a commit for each row.
    db::Transaction t(*db::connections().database());
    for (int o = 1; o <= Ordens; ++o) {
      // Padding the counter to five digits gives each of the 20 orders its own number. The same
      // string links units, hose tests and parts to the order.
      const QString ordem = QStringLiteral("%1%2001").arg(o, 5, 10, QLatin1Char('0')).arg(24);
      ordens << ordem;
      bnc4.execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA]) VALUES (?)"), {ordem});
      // S1 to S500 and P1 to P500 repeat in each order, so a unit is told apart only together with
      // its order number.
      for (int u = 1; u <= Unidades; ++u)
        bnc4.execute(
            QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], [NUMERO FABRICANTE], TIPO, "
                           "[CAPACIDADE NORMAL], LOCALIZACAO, APROVADO, RECARGA, [DATA SAIDA]) "
                           "VALUES (?, ?, ?, 'PQS', 6, 'SALA', TRUE, TRUE, ?)"),
            {ordem, QStringLiteral("S%1").arg(u), QStringLiteral("P%1").arg(u), QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
      for (int m = 1; m <= 10; ++m)
        bnc5.execute(QStringLiteral("INSERT INTO [TESTE DE MANGUEIRA] (OSNUMERO, IDENTIFICACAO, DIAMETRO) VALUES (?, ?, 1.5)"),
                     {ordem, QStringLiteral("M%1").arg(m)});
      bnc5.execute(QStringLiteral("INSERT INTO [PECAS TESTE DE MANGUEIRA] (OSNUMERO, PECA1, QUANTIDADE1) VALUES (?, '00001', 2)"),
                   {ordem});
      bnc4.execute(QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO PECA], QUANTIDADE) VALUES (?, 'P0001', 1)"),
                   {ordem});
    }
    t.commit();
  }
  // Runs before dir is destroyed, so the connections are closed by the time the temporary folder
  // is deleted.
  ~Oficina() { db::connections().closeAll(); }
};

void BM_TransporteDe20Ordens(benchmark::State& state, db::Backend backend) {
  Oficina o(backend);
  // Each pass writes to this same path, so from the second pass on the export meets the file left
  // by the previous one.
  const QString arquivo = o.dir.filePath(QStringLiteral("transpor.mdb"));
  auto& c = db::connections();
  workshop::OpcoesTransporte opcoes;
  opcoes.pecas = true;
  opcoes.endereco = true;
  for (auto _ : state) {
    const workshop::ContagemTransporte n = workshop::criatransporte(c.get(QStringLiteral("BNC4")), c.get(QStringLiteral("BNC5")),
                                                                    c.get(QStringLiteral("BNC")), o.ordens, opcoes, arquivo);
    // A short count or an absent file marks the run as failed, so a fast but incomplete export is
    // not reported as a good time.
    if (n.unidades != Ordens * Unidades || !QFile::exists(arquivo)) state.SkipWithError("units are missing");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Both declarations must precede the run, because each Oficina installs its catalogs from
  // db::schema().
  registers::declareSchema(db::schema());
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_TransporteDe20OrdensDe500Unidades",
                                   [](benchmark::State& s, db::Backend b) { BM_TransporteDe20Ordens(s, b); });
  return benchsupport::runBenchmarks();
}

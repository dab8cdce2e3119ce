// Finalising a service order from the progress form, embedded and on
// PostgreSQL (when TARVENDO_PG_PORT and the other TARVENDO_PG_ variables
// name a server): the progress row, the order, its 1,000 seals and its
// 1,000 units written in one transaction, among 50,000 units and seals of
// other orders (under 300 ms).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "registers/schema.h"
#include "workshop/andamento_record.h"
#include "workshop/schema.h"

namespace {

// Each run builds an Oficina on a fresh database, saves the same order over and over in the timed
// loop, and checks the result afterwards by counting dated rows. The three catalogs live in one
// database, reached through the keys BNC, BNC4 and BNC6, so a single transaction can cover them.
// Both schemas must be declared in main first, because the fixture installs what db::schema()
// holds.
constexpr int DaOrdem = 1000;
constexpr int DeOutras = 50000;
// Eleven characters beginning with the client code 00012 that enche inserts; outra makes
// ten-character numbers, so no other order can share it.
const QString kOrdem = QStringLiteral("00012150001");

struct Oficina {
  QTemporaryDir dir;

  explicit Oficina(db::Backend backend) {
    const db::ServerSettings s = benchsupport::freshDatabase(backend, dir.path());
    auto d = db::Database::open(s);
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre1"), QStringLiteral("mestre3"), QStringLiteral("mestre5")});
    // The database is moved away here, so enche, which reaches it through db::connections(), can
    // only run afterwards.
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC4", "mestre3"}, {"BNC6", "mestre5"}});
    enche();
  }
  // This body runs before dir is destroyed, so the database is closed before its directory is
  // removed.
  ~Oficina() { db::connections().closeAll(); }
  const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
  const db::Connection& bnc4() { return db::connections().get(QStringLiteral("BNC4")); }
  const db::Connection& bnc6() { return db::connections().get(QStringLiteral("BNC6")); }

  // The order with its progress row, client, units and seals; the other
  // orders' units and seals spread over 500 orders.
  void enche() {
    // One transaction holds over 100,000 single-row inserts, which would otherwise each commit
    // alone.
    db::Transaction tx(bnc4().database());
    bnc().execute(
        QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, [CODIGO ANTIGO], "
                       "EMPRESAVELMORA) VALUES ('00012', 'EXTINTORES SOL', 'R7', 'SOL')"));
    bnc4().execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [producao p1]) VALUES (?, FALSE)"), {kOrdem});
    bnc4().execute(QStringLiteral("INSERT INTO ANDAMENTO ([NUMERO RETIRADA]) VALUES (?)"), {kOrdem});
    // Leaves the unit's exit date and the seal's finalisation date unset; the closing counts rely
    // on that.
    const auto unidade = [&](const QString& ordem, int i) {
      bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE]) VALUES (?, ?)"),
                     {ordem, QString::number(i)});
      bnc6().execute(QStringLiteral("INSERT INTO selos ([numero selo], os, usado) VALUES (?, ?, TRUE)"),
                     {QString::number(i), ordem});
    };
    // For example, 1 and 501 both give 0100115001, so each of the 500 orders receives 100 units.
    const auto outra = [](int i) { return QStringLiteral("%1").arg(i % 500 + 1000, 5, 10, QChar(u'0')) + QStringLiteral("15001"); };
    for (int i = 0; i < 500; ++i)
      bnc4().execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [producao p1]) VALUES (?, FALSE)"), {outra(i)});
    for (int i = 1; i <= DeOutras; ++i) unidade(outra(i), i);
    // Numbers continue at 50,001, so no seal number repeats.
    for (int i = 1; i <= DaOrdem; ++i) unidade(kOrdem, DeOutras + i);
    tx.commit();
  }
};

void finaliza(benchmark::State& state, db::Backend backend) {
  Oficina o(backend);
  workshop::CaixasAndamento t;
  t[0] = kOrdem;
  for (int i = 1; i <= 57; ++i) t[i] = i % 2 ? QStringLiteral("FUNCIONARIO %1").arg(i) : QStringLiteral("10/03/2015 14:30");
  // The finalisation and delivery dates stand in odd boxes.
  t[29] = t[57] = QStringLiteral("10/03/2015 14:30");
  // Nothing is reset between passes: from the second on, the save meets rows already written.
  for (auto _ : state) {
    workshop::gravaregistroandamento(o.bnc4(), o.bnc6(), o.bnc(), t, true);
  }
  const qint64 saidas =
      db::toInteger(o.bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [DATA SAIDA] IS NOT NULL")));
  const qint64 selos =
      db::toInteger(o.bnc6().scalar(QStringLiteral("SELECT COUNT(*) FROM selos WHERE [data finalizacao] IS NOT NULL")));
  // Fewer than 1,000 means rows were missed; more means other orders' rows were dated too.
  if (saidas != DaOrdem || selos != DaOrdem) state.SkipWithError("the order was not finalised whole");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  registers::declareSchema(db::schema());
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_FinalizaOrdem1000Unidades", finaliza);
  return benchsupport::runBenchmarks();
}

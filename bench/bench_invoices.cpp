// The invoices of liferaft services on the embedded database: a collective
// invoice made over 40 liferafts of a ship with 60 equipment lines each
// and 400 services lines (under 500 ms), and the same invoice opened again
// (under 150 ms): its totals stored, its ties renewed and its header and
// lines read back as the screen shows them.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "marine/invoice_record.h"
#include "marine/relnavioper_record.h"
#include "marine/schema.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

namespace {

constexpr int kNavio = 3;
const QDate kData(2026, 3, 10);

struct Navio {
  QTemporaryDir dir;

  Navio() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(), {QStringLiteral("mestre2"), QStringLiteral("mestre4")});
    {
      db::Transaction tx(*d);
      const QDateTime atendimento(kData, QTime(9, 30));
      for (int balsa = 1; balsa <= 40; ++balsa) {
        d->execute(QStringLiteral("mestre4"),
                   QStringLiteral("INSERT INTO [LISTA DE VERIFICAÇÃO] (NAVIO, BALSA, ORDEM, [DATA ATENDIMENTO]) "
                                  "VALUES (?, ?, 1, ?)"),
                   {kNavio, balsa, atendimento});
        for (int i = 0; i < 60; ++i)
          d->execute(QStringLiteral("mestre4"),
                     QStringLiteral("INSERT INTO [EQUIPAMENTOS BALSA] (NAVIO, BALSA, ordem, [CODIGO PRODUTO], "
                                    "[EQUIPAMENTO DA BALSA], ENCONTRADO, SUBSTITUIDO, COMPLETADO, unitario) "
                                    "VALUES (?, ?, 1, ?, 'EQUIPAMENTO', 1, 1, ?, 12.5)"),
                     {kNavio, balsa, QStringLiteral("EN%1").arg(i, 3, 10, QLatin1Char('0')), i % 2});
        for (int i = 0; i < 10; ++i)
          d->execute(QStringLiteral("mestre4"),
                     QStringLiteral("INSERT INTO VERSO (ORDEM, NAVIO, BALSA, SERVICO, DESCRICAO, QUANTIDADE, UNIT, TOTAL, "
                                    "[DATA LANCAMENTO]) VALUES (1, ?, ?, ?, 'SERVICO', 2, 150.5, 301, ?)"),
                     {kNavio, balsa, QStringLiteral("600%1").arg(i), atendimento});
      }
      tx.commit();
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC5", "mestre4"}});
  }
  const db::Connection& bnc5() { return db::connections().get(QStringLiteral("BNC5")); }
  int abre(int id) {
    return marine::abreinvoice(bnc5(), id, kNavio, 0, false, kData, marine::periodo(QDate(2026, 3, 1), QDate(2026, 3, 31)));
  }
  int linhas(int id) {
    return int(db::toInteger(bnc5().scalar(QStringLiteral("SELECT COUNT(*) FROM INVOICES WHERE INVOICE = ?"), {id})));
  }
};

void BM_InvoiceColetivo(benchmark::State& state) {
  Navio n;
  int id = 0;
  for (auto _ : state) {
    id = n.abre(0);
    state.PauseTiming();
    if (n.linhas(id) != 40 * 60 + 400) state.SkipWithError("the invoice does not hold every line of the period");
    marine::excluiinvoice(n.bnc5(), id, kNavio, false);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InvoiceColetivo)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InvoiceReaberto(benchmark::State& state) {
  Navio n;
  const int id = n.abre(0);
  for (auto _ : state) {
    if (n.abre(id) != id) state.SkipWithError("the invoice was made again");
    benchmark::DoNotOptimize(marine::lecabecalho(n.bnc5(), id));
    const db::RecordSet rs = n.bnc5().query(QStringLiteral("SELECT * FROM INVOICES WHERE INVOICE = ? ORDER BY ID"), {id});
    benchmark::DoNotOptimize(rs.count());
  }
}
BENCHMARK(BM_InvoiceReaberto)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  marine::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}

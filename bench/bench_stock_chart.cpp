// The stock movement charts over 1,000,000 movements of 1,000 products
// spread over the last 1,000 days, embedded: each stock chart's statement
// run into the chart form's data control and drawn from its rows, over
// the whole ledger (each under 1 s). The one-product charts read one
// product's movements; the top-N charts group the whole period, the last
// of them through the prodgraf staging.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <optional>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/staging_lock.h"
#include "purchasing/schema.h"
#include "purchasing/stock_chart_record.h"

namespace {

constexpr int Movimentos = 1000000, Produtos = 1000, Dias = 1000;

struct Razao {
  QTemporaryDir dir;

  Razao() {
    auto d = db::Database::open(benchsupport::freshDatabase(db::Backend::Sqlite, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre1")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}});
    // Each product of 1,000 once a day over the last 1,000 days: every
    // other day an entry, one entry in ten a return.
    bnc().database().executeNative(
        QStringLiteral(
            "INSERT INTO mestre1.\"movimento estoque\" (\"codigo do produto\", \"data do lancamento\", \"nome destino\","
            " \"tipo movimento\", \"quantidade\", \"transferido\") "
            "SELECT printf('P%04d', n % %1), date('now', '-' || ((n / %1) % %2) || ' days') || ' 10:00:00',"
            " CASE WHEN (n / %1) % 20 = 1 THEN 'Devolução de Baixa' ELSE 'FORNECEDOR' END,"
            " CASE WHEN (n / %1) % 2 = 0 THEN 'S' ELSE 'E' END, 1 + n % 7, 1 FROM "
            "(WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %3) SELECT n FROM s)")
            .arg(Produtos)
            .arg(Dias)
            .arg(Movimentos));
    bnc().database().executeNative(QStringLiteral("ANALYZE"));
  }
  ~Razao() { db::connections().closeAll(); }
  const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
};

Razao* razao = nullptr;

// One chart, from its checks to its drawing, as "&Gerar" runs it.
void grafico(benchmark::State& state, const char* produto, bool saida, bool semdevolucoes) {
  if (!razao) razao = new Razao;
  purchasing::PedidoGrafico p;
  const QDate hoje = QDate::currentDate();
  p.datainicial = hoje.addDays(-Dias).toString(QStringLiteral("dd/MM/yyyy"));
  p.datafinal = hoje.toString(QStringLiteral("dd/MM/yyyy"));
  p.produto = QString::fromLatin1(produto);
  p.mostrar = QStringLiteral("12");
  p.saida = saida;
  p.semdevolucoes = semdevolucoes;
  const purchasing::ChecagemGrafico c = purchasing::checagrafico(p);
  db::DataControl dados;
  for (auto _ : state) {
    std::optional<db::StagingLock> trava;
    purchasing::buscagrafico(dados, razao->bnc(), c, trava);
    const purchasing::DesenhoGrafico d = purchasing::desenhagrafico(dados.recordset(), c, hoje);
    if (d.valores.size() < 2) state.SkipWithError("the chart has too few columns");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  purchasing::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  const auto registra = [](const char* nome, const char* produto, bool saida, bool semdevolucoes) {
    benchmark::RegisterBenchmark(nome, grafico, produto, saida, semdevolucoes)->Unit(benchmark::kMillisecond)->UseRealTime();
  };
  registra("BM_GraficoProdutoSaida1000000", "P0042", true, false);
  registra("BM_GraficoProdutoEntrada1000000", "P0041", false, false);
  registra("BM_GraficoProdutoSemDevolucoes1000000", "P0041", false, true);
  registra("BM_GraficoMaisSaidas1000000", "", true, false);
  registra("BM_GraficoMaisEntradas1000000", "", false, false);
  registra("BM_GraficoMaisEntradasSemDevolucoes1000000", "", false, true);
  benchsupport::ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  delete razao;
  return benchsupport::finish(reporter);
}

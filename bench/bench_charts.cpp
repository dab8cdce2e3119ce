// The chart windows, embedded: drawing 1,000 columns (under 100 ms); a
// production chart over 100,000 units of 20,000 orders (under 150 ms); the
// hose-test chart staging 20,000 orders and counting 50,000 tests (under
// 300 ms); the sales chart's grouping by product over 100,000 order items
// (under 200 ms). Each generation runs its statements into a data control
// and draws the rows as the window does.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "charts/chart_control.h"
#include "charts/chart_drawing.h"
#include "charts/chart_rows_record.h"
#include "charts/schema.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "secondline/schema.h"
#include "workshop/schema.h"

namespace {

// The ratios between these counts set the load: five units and five items for each order, and two
// or three hose tests.
constexpr int Ordens = 20000, Unidades = 100000, Testes = 50000, Itens = 100000;
// The fill statements spell this same day out as '2024-01-01', so a change here has to be made
// there too.
const QDate Inicio(2024, 1, 1);

// A recursive count from 1 to n, for the statements that fill the tables.
QString ate(int n) {
  // The result is a bracketed subquery with one column n, meant to follow FROM directly: ate(3)
  // yields 1, 2 and 3. The first row comes from a plain SELECT 1, so even ate(0) yields one row.
  return QStringLiteral("(WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) SELECT n FROM s)").arg(n);
}

// The two catalogs, filled once and shared by the benchmarks that query them.
struct Oficina {
  QTemporaryDir dir;

  Oficina() {
    auto d = db::Database::open(benchsupport::freshDatabase(db::Backend::Sqlite, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre3"), QStringLiteral("mestre4")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC4", "mestre3"}, {"BNC5", "mestre4"}});
    // The connection is taken only after the database has been handed to the keys. Both keys lead
    // to that one database, so statements naming mestre4 can run through it as well.
    db::Database& base = chave("BNC4").database();
    // 20,000 orders, one a day's worth over 200 days, one in ten of the second line.
    base.executeNative(QStringLiteral("INSERT INTO mestre3.\"ordem\" (\"numero retirada\", \"data entrada\", "
                                      "\"data finalizacao\", \"producao p1\") SELECT printf('%06d', n), "
                                      "date('2024-01-01', '+' || (n % 200) || ' days') || ' 00:00:00', "
                                      "date('2024-01-01', '+' || (n % 200 + 3) || ' days') || ' 00:00:00', "
                                      "n % 10 = 0 FROM ") +
                       ate(Ordens));
    // Five units an order, of eight types and three capacities.
    base.executeNative(QStringLiteral("INSERT INTO mestre3.\"nova hidro\" (\"ordem retirada\", \"tipo\", \"capacidade normal\", "
                                      "\"aprovado\", \"recarga\", \"teste\", \"inspeçao\", \"decapagem\", \"pintura\") "
                                      "SELECT printf('%06d', 1 + n % ") +
                       QString::number(Ordens) +
                       QStringLiteral("), 'T' || (n % 8), 4 + 2 * (n % 3), n % 9 <> 0, 1, n % 4 = 0, 0, 0, 0 FROM ") +
                       ate(Unidades));
    // Test n goes to order 1 + n % 20000, so test 20000 belongs to order 000001, has type M0 and
    // length 15, and is approved because 20000 % 7 is 1. Orders 2 to 10001 get three tests and the
    // others two.
    base.executeNative(QStringLiteral("INSERT INTO mestre4.\"teste de mangueira\" (\"osnumero\", \"tipo\", "
                                      "\"comprimento nominal\", \"resultado final aprov\") SELECT printf('%06d', 1 + n % ") +
                       QString::number(Ordens) + QStringLiteral("), 'M' || (n % 4), 15 * (1 + n % 2), n % 7 <> 0 FROM ") +
                       ate(Testes));
    // 20,000 second-line orders of five items each, of 500 products.
    base.executeNative(QStringLiteral("INSERT INTO mestre4.\"dados pedidos\" (\"codigo\", \"datade emissao\", \"vendedor\") "
                                      "SELECT printf('PD%06d', n), date('2024-01-01', '+' || (n % 200) || ' days') || "
                                      "' 00:00:00', printf('%05d', n % 30) FROM ") +
                       ate(Ordens));
    // The order code is printed in the same PD%06d form as in the orders above, which is what lets
    // the two tables join. The substr deals out the movement types in turn: item 1 gets T, item 2
    // gets C and item 3 gets V, so one item in three is a V, with quantity 1.
    base.executeNative(
        QStringLiteral("INSERT INTO mestre4.\"produtos dos pedidos\" (\"codigo do pedido\", \"codigo do produto\", "
                       "\"quantidade\", \"tipo de movimento\", \"vendedor\") SELECT printf('PD%06d', 1 + n % ") +
        QString::number(Ordens) +
        QStringLiteral("), printf('P%04d', n % 500), 1 + n % 3, substr('VTC', 1 + n % 3, 1), "
                       "printf('%05d', n % 30) FROM ") +
        ate(Itens));
    base.executeNative(QStringLiteral("ANALYZE"));
  }
  // Closing comes first, since dir removes the files when it is destroyed after this body.
  ~Oficina() { db::connections().closeAll(); }
  static const db::Connection& chave(const char* k) { return db::connections().get(QString::fromLatin1(k)); }
};

Oficina* oficina = nullptr;
// Built on the first call and kept, because the library may call a benchmark function several
// times while it settles the number of iterations, and each call would otherwise repeat the fill.
// A run of the drawing benchmark alone never builds it.
Oficina& dados() {
  if (!oficina) oficina = new Oficina;
  return *oficina;
}

// The last day is offset 199, 18 July 2024, so the period takes in every entry and issue date that
// n % 200 produces.
const charts::Periodo Ano{Inicio, Inicio.addDays(199)};

// Draws whatever rows the control holds, so the query has to have run first. The period goes in as
// text, 01/01/2024 to 18/07/2024. A refusal marks the run as failed, so that a chart turned down
// early is not reported as a fast drawing.
void desenha(benchmark::State& state, db::DataControl& grafico, charts::Membro m) {
  charts::CriteriosDesenho c;
  c.de = Ano.de.toString(QStringLiteral("dd/MM/yyyy"));
  c.ate = Ano.ate.toString(QStringLiteral("dd/MM/yyyy"));
  const charts::Desenho d = charts::desenhadados(grafico.recordset(), m, c, Inicio);
  if (d.recusa != charts::RecusaDesenho::Nenhuma) state.SkipWithError("the chart was refused");
}

// Needs no database. The model is filled before the loop, so only setting it and obtaining the
// chart are timed. Column 40, for example, has the value 3 and the label "PQS 40 KG - Total: 3".
void BM_Desenho1000Colunas(benchmark::State& state) {
  charts::ControleGrafico g;
  g.resize(1200, 700);
  charts::ModeloGrafico m;
  for (int i = 0; i < 1000; ++i) {
    m.valores.push_back(i % 37);
    m.rotulos << QStringLiteral("PQS %1 KG - Total: %2").arg(i).arg(i % 37);
  }
  for (auto _ : state) {
    g.setModelo(m);
    benchmark::DoNotOptimize(g.chart());
  }
}

void BM_GraficProducao100000Unidades(benchmark::State& state) {
  // Called ahead of the loop so that a first-time fill stays out of the measured time.
  dados();
  db::DataControl grafico;
  charts::CriteriosProducao c;
  c.periodo = Ano;
  c.cap = true;
  for (auto _ : state) {
    charts::buscaproducao(grafico, c);
    desenha(state, grafico, charts::Membro::grafic);
  }
}

void BM_GrafmangEstagio20000Ordens50000Testes(benchmark::State& state) {
  dados();
  db::DataControl grafico;
  for (auto _ : state) {
    // The staging is repeated in every iteration and so counts towards the time. It takes both
    // connections because the tests lie in mestre4 and the orders in mestre3, and it has to
    // precede the query that feeds the drawing.
    charts::estagiamangueiras(Oficina::chave("BNC5"), Oficina::chave("BNC4"), Ano, true);
    charts::buscamangueiras(grafico, true, true);
    desenha(state, grafico, charts::Membro::GRAFMANG);
  }
}

void BM_GrafvendasPorProduto100000Itens(benchmark::State& state) {
  dados();
  db::DataControl grafico;
  for (auto _ : state) {
    charts::buscavendas(grafico, charts::Agrupamento::Produto, Ano, QStringLiteral("V"), {});
    desenha(state, grafico, charts::Membro::grafvendasVendas);
  }
}

}  // namespace

BENCHMARK(BM_Desenho1000Colunas)->Unit(benchmark::kMillisecond);
// The benchmarks that use the database are judged by elapsed time, which includes waiting for the
// disk; the drawing above keeps the library's default of CPU time.
BENCHMARK(BM_GraficProducao100000Unidades)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrafmangEstagio20000Ordens50000Testes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrafvendasPorProduto100000Itens)->Unit(benchmark::kMillisecond)->UseRealTime();

// The platform is chosen before QApplication is constructed, as Qt reads the variable at that
// point, and lets the widgets work without a display. The schemas are declared before the run
// because the first call of dados() installs from them.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  workshop::declareSchema(db::schema());
  secondline::declareSchema(db::schema());
  charts::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Deleted by hand while the application object still exists. If no benchmark asked for the data
  // the pointer is null and this does nothing.
  delete oficina;
  return benchsupport::finish(reporter);
}

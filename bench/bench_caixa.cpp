// The cash book over 10^4, 10^5 and 10^6 movements of two companies
// spread over the last 1,000 days, embedded and on PostgreSQL (when
// TARVENDO_PG_PORT and the other TARVENDO_PG_ variables name a server):
// one movement posted through lancacaixa (the median of the postings under
// 20 ms), and the period list's "Ultimos 60 Dias" of one company with the
// first rows a grid shows read (under 100 ms at 10^6), its plan printed.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <vector>

#include "bench_plan.h"
#include "bench_server.h"
#include "common/issuing_company.h"
#include "company/schema.h"
#include "finance/cash_book_record.h"
#include "finance/cash_movements_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "security/logged_user.h"
#include "security/schema.h"

namespace {

// The seed statement dates movement n at today minus n % 1000 days, and ultimos60 works out how
// many rows to expect from the same constant, so the two stay in step.
constexpr int Dias = 1000;
// Odd movement numbers go to Empresa and even ones to Outra. Empresa is the company in force
// during the run, so its filter has to leave out half of the table.
const QString Empresa = QStringLiteral("11222333000181"), Outra = QStringLiteral("99888777000166");

// A cash book in a database of its own, built anew by each benchmark call before its timed loop
// starts.
struct Livro {
  QTemporaryDir dir;
  qint64 registro = 0;

  // The schemas have to be declared before this runs, since install works from db::schema(). The
  // database is handed over to the connection keys, so every later statement reaches it through
  // bnc() or bnc1().
  Livro(db::Backend backend, int movimentos) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre5")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}, {"logevento", "mestre5"}});
    security::usuario().usuariologado = QStringLiteral("ANA");
    // The company in force is shared state. It has to be set before ultimos60 asks
    // common::empresa() for its filter.
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 2;
    // RETURNING gives back the register's code, which the seeded movements and the timed postings
    // both carry.
    registro = db::toInteger(bnc().scalar(
        QStringLiteral("INSERT INTO caixas (Descricao, [Saldo Atual titular], [saldo Atual], cnpj) VALUES ('LOJA', 0, 0, ?) "
                       "RETURNING codigo"),
        {Empresa}));
    // Every other movement the other company's, each with a code of its
    // own, 200 a day.
    const bool pg = backend == db::Backend::Postgres;
    // One native statement fills the table, with only the number source, the text cast and the
    // date arithmetic differing between backends. Movement 1000 falls on today and belongs to
    // Outra; movement 1001 falls on yesterday and belongs to Empresa. The seven values go in
    // through a single arg() call, so text already inserted is not searched again for place
    // markers.
    bnc1().database().executeNative(
        QStringLiteral("INSERT INTO mestre.\"caixa\" (\"codigo\", \"codigo do destino\", \"nome do destino\", "
                       "\"data movimento\", \"valor\", \"tipo de movimento\", \"caixa\", \"cnpj\") "
                       "SELECT %1, '3.1', 'ALUGUEL', %2, 10, 'E', %3, CASE WHEN %4 % 2 = 0 THEN '%5' ELSE '%6' END FROM %7")
            .arg(pg ? QStringLiteral("g::text") : QStringLiteral("CAST(n AS TEXT)"),
                 pg ? QStringLiteral("current_date - (g % %1) + time '10:00'").arg(Dias)
                    : QStringLiteral("date('now', '-' || (n % %1) || ' days') || ' 10:00:00'").arg(Dias),
                 QString::number(registro), pg ? QStringLiteral("g") : QStringLiteral("n"), Outra, Empresa,
                 pg ? QStringLiteral("generate_series(1, %1) g").arg(movimentos)
                    : QStringLiteral("(WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                                     "SELECT n FROM s)")
                          .arg(movimentos)));
    // The statistics are taken after the fill, so that the planner chooses its plan for the full
    // table and not for an empty one.
    bnc1().database().executeNative(QStringLiteral("ANALYZE mestre.\"caixa\""));
  }
  // The connections close in the destructor's body, before the member dir is destroyed and removes
  // the directory beneath the embedded files.
  ~Livro() { db::connections().closeAll(); }
  const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return db::connections().get(QStringLiteral("BNC1")); }
};

// Each run posts a movement of a new document code; the median of the
// postings is the counter "mediana_ms".
void lancamento(benchmark::State& state, db::Backend backend) {
  // Building the book stays outside the loop, so filling 200,000 movements is not part of any
  // posting's time.
  Livro l(backend, 200000);
  std::vector<double> tempos;
  int n = 0;
  for (auto _ : state) {
    const auto inicio = std::chrono::steady_clock::now();
    // The counter gives the codes BENCH0, BENCH1 and so on, so no posting repeats the document of
    // an earlier one. The register's code is passed as a 16-bit number and has to fit in it.
    const finance::RetornoCaixa r =
        finance::lancacaixa(l.bnc(), l.bnc1(), QStringLiteral("caixa"), finance::Evento::digitado(), qint16(l.registro), 1, QString(),
                            0, QString(),
                            QStringLiteral("BENCH%1").arg(n++), QStringLiteral("3.1"), QStringLiteral("ALUGUEL"),
                            db::Money::fromUnits(15), QStringLiteral("E"), QString());
    tempos.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
    if (r.lancamento != finance::Lancamento::Lancado) state.SkipWithError("the movement was not posted");
  }
  std::sort(tempos.begin(), tempos.end());
  // With 200 timings this takes index 100 of the sorted list, the upper of the two middle values.
  // The test for empty keeps the index from reaching into a vector without elements.
  if (!tempos.empty()) state.counters["mediana_ms"] = tempos[tempos.size() / 2];
}

// "Ultimos 60 Dias": the company's movements of the last 60 days, then the
// first rows as the grid paints them.
void ultimos60(benchmark::State& state, db::Backend backend, int movimentos) {
  Livro l(backend, movimentos);
  db::DataControl dados;
  dados.setConnectionKey(QStringLiteral("BNC1"));
  // The dereference needs period 8 to yield a start date.
  const QDate desde = *finance::iniciodoperiodo(8, QDate::currentDate());
  const db::SqlCondition filtro = common::empresa().filtrocnpj();
  // The plan is printed once, ahead of the timed loop. The filter's SQL is appended straight after
  // the date condition, so it has to bring its own AND, and its parameters follow the date because
  // the question marks are bound in order.
  benchsupport::mostraplano(l.bnc1().database(), qPrintable(QStringLiteral("Ultimos 60 Dias over %1").arg(movimentos)),
                            QStringLiteral("mestre"),
                            QStringLiteral("SELECT CODIGO FROM caixa WHERE [DATA MOVIMENTO] >= ?") + filtro.sql +
                                QStringLiteral(" ORDER BY [DATA MOVIMENTO]"),
                            db::Params{QDateTime(desde, QTime(0, 0))} + filtro.params);
  // Of the day offsets 0 to 59, the 30 odd ones hold Empresa's movements, because 1000 is even and
  // an offset keeps the parity of its movement number. So 10,000 movements give 300 rows and
  // 1,000,000 give 30,000. Multiplying before dividing keeps the integer result exact.
  const int doperiodo = 60 * movimentos / Dias / 2;
  for (auto _ : state) {
    finance::mostraperiodo(dados, desde, filtro);
    db::RecordSet& rs = dados.recordset();
    int lidas = 0;
    // Only rows whose first field has text are counted, so blank codes cannot pass for rows read.
    // The loop ends at 40 such rows or at the end of the set.
    for (rs.moveFirst(); !rs.eof() && lidas < 40; rs.moveNext()) lidas += !rs[0].text().isEmpty();
    // The first test wants a full first page, or the whole period if it is shorter; the second
    // takes the expected number as a lower bound.
    if (lidas != std::min(40, doperiodo) || rs.count() < doperiodo) state.SkipWithError("rows are missing");
  }
}

}  // namespace

// Registration only stores the functions. They run inside runBenchmarks, by which time the schemas
// their databases are installed from have been declared.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  db::Schema& s = db::schema();
  finance::declareSchema(s);
  company::declareSchema(s);
  security::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_LancaCaixa200000", lancamento, 200);
  // The lambda captures the size by value, because it is called after this loop variable is gone.
  for (int movimentos : {10000, 100000, 1000000})
    benchsupport::registerPerBackend(QStringLiteral("BM_Ultimos60Dias/%1").arg(movimentos).toLatin1().constData(),
                                     [movimentos](benchmark::State& st, db::Backend b) { ultimos60(st, b, movimentos); });
  return benchsupport::runBenchmarks();
}

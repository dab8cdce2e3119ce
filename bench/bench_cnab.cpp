// The collection file screen's listings, embedded and on PostgreSQL (when
// TARVENDO_PG_PORT and the other TARVENDO_PG_ variables name a server):
// over 10^4, 10^5 and 10^6 receivables of two companies and two banks, the
// bank's double-click lists and marks the 2,000 open ones of its period,
// and "Ok" lists the same period with its cash registers (each under
// 100 ms whatever the table holds); the plan of the listing is printed.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_plan.h"
#include "bench_server.h"
#include "common/issuing_company.h"
#include "finance/collection_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"

namespace {

// Rows each listing must return. The fixture lays down twice as many in the period, since half of
// them carry the other company's number and the company filter has to drop them.
constexpr int NoPeriodo = 2000;
const QString Empresa = QStringLiteral("11222333000181"), Outra = QStringLiteral("99888777000166");

// A receivables table of the asked size on a fresh database, reached through the process-wide
// connection set. Destruction closes that whole set, so two of these must not be alive together.
struct Carteira {
  QTemporaryDir dir;

  Carteira(db::Backend backend, int contas) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre"), QStringLiteral("mestre1")});
    // The tables are installed before the handle is moved into the connection set; from here on
    // the database is reached through bnc().
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}});
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 2;
    const bool pg = backend == db::Backend::Postgres;
    // A row source with one column g running from 1 to contas. The insert computes its varying
    // columns from g, so a given size yields the same rows on every run.
    const QString serie =
        pg ? QStringLiteral("generate_series(1, %1) g").arg(contas)
           : QStringLiteral("(WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < %1) SELECT g FROM s)").arg(contas);
    // The first 4,000 of bank 237, due in March 2025 and open, half the
    // company's; the others due over 2024, of either bank, four in five paid.
    const QString data = pg ? QStringLiteral("CASE WHEN g <= %1 THEN timestamp '2025-03-01' + (g % 28) * interval '1 day' "
                                             "ELSE timestamp '2024-01-01' + (g % 300) * interval '1 day' END")
                                  .arg(2 * NoPeriodo)
                            : QStringLiteral("CASE WHEN g <= %1 THEN datetime('2025-03-01', '+' || (g % 28) || ' days') "
                                             "ELSE datetime('2024-01-01', '+' || (g % 300) || ' days') END")
                                  .arg(2 * NoPeriodo);
    // Rows up to 4,000 stay open; after them g = 4001 is paid (remainder 1) and g = 4005 is open
    // (remainder 0).
    const QString pago = QStringLiteral("(g > %1 AND g % 5 <> 0)").arg(2 * NoPeriodo);
    // Row 2 falls to Empresa, bank 237, due 3 March 2025 and open; row 4001 to Outra, bank 341,
    // due 11 April 2024 and paid. The seven texts are put in by one call, which leaves %8 for the
    // number after it; the remainder operator inside them is followed by a space, so it is not
    // taken for a place marker.
    bnc().database().executeNative(
        QStringLiteral("INSERT INTO mestre1.\"contas a receber\" (\"codigo\", \"cnpj\", \"numero do banco\", \"data vencimento\", "
                       "\"data emissao\", \"pago\", \"caixa\", \"nome cliente\", \"valor total a pagar\") "
                       "SELECT %1, CASE WHEN g % 2 = 0 THEN '%2' ELSE '%3' END, CASE WHEN g <= %8 OR g % 2 = 0 THEN '237' ELSE '341' END, "
                       "%4, %4, %5, %6, 'CLIENTE', 100.5 FROM %7")
            .arg(pg ? QStringLiteral("lpad(g::text, 7, '0')") : QStringLiteral("substr('0000000' || g, -7, 7)"), Empresa, Outra,
                 data, pago, pg ? QStringLiteral("(g % 7)::text") : QStringLiteral("CAST(g % 7 AS TEXT)"), serie)
            .arg(2 * NoPeriodo));
    // Statistics are gathered after the bulk load, so the planner chooses its path from the real
    // spread of dates, banks and paid marks.
    bnc().database().executeNative(QStringLiteral("ANALYZE mestre1.\"contas a receber\""));
  }
  // Runs before dir is destroyed, so the connections are closed by the time the folder is removed.
  ~Carteira() { db::connections().closeAll(); }
  const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
};

// The seeded days are 1 to 28 March (g % 28 is 0 to 27), all within these bounds, while the other
// rows end on 26 October 2024 and stay out.
const finance::PeriodoCobranca Marco{QDate(2025, 3, 1), QDate(2025, 3, 31), false};

void duploclique(benchmark::State& state, db::Backend backend, int contas) {
  Carteira c(backend, contas);
  const db::SqlCondition filtro = common::empresa().filtrocnpj();
  // The plan is asked for the statement written here, not for the one listacobranca sends, so a
  // change to that one has to be repeated here. The filter's values are appended last because its
  // SQL stands after the five fixed placeholders.
  benchsupport::mostraplano(c.bnc().database(), qPrintable(QStringLiteral("the bank's double-click over %1").arg(contas)),
                            QStringLiteral("mestre1"),
                            QStringLiteral("SELECT CODIGO, [DATA EMISSAO], [DATA VENCIMENTO], [NOME CLIENTE], [VALOR TOTAL A PAGAR], "
                                           "TITULO, [NUMERO DO BANCO], CAIXA FROM [CONTAS A RECEBER] WHERE [DATA VENCIMENTO] >= ? "
                                           "AND [DATA VENCIMENTO] <= ? AND PAGO = ? AND [NUMERO DO BANCO] = ? "
                                           "AND (ocorrencia IS NULL OR ocorrencia = ?)") +
                                filtro.sql + QStringLiteral(" AND CODIGO IS NOT NULL ORDER BY CODIGO"),
                            db::Params{QDateTime(Marco.inicio, QTime(0, 0)), QDateTime(Marco.fim, QTime(23, 59)), false,
                                       QStringLiteral("237"), QStringLiteral("03")} +
                                filtro.params);
  for (auto _ : state) {
    const auto lista = finance::listacobranca(c.bnc(), QStringLiteral("237"), Marco, true, filtro);
    if (lista.size() != NoPeriodo) state.SkipWithError(qPrintable(QStringLiteral("listed %1").arg(lista.size())));
  }
}

void periodo(benchmark::State& state, db::Backend backend, int contas) {
  Carteira c(backend, contas);
  for (auto _ : state) {
    // The filter is rebuilt inside the timed loop here, so its cost counts with the two queries.
    const db::SqlCondition filtro = common::empresa().filtrocnpj();
    const QStringList caixas = finance::caixasdoperiodo(c.bnc(), QStringLiteral("237"), Marco, filtro);
    const auto lista = finance::listacobranca(c.bnc(), QStringLiteral("237"), Marco, false, filtro);
    if (caixas.isEmpty() || lista.size() != NoPeriodo) state.SkipWithError("nothing listed");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  finance::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  // contas is captured by value, as the lambdas may run after this loop has ended.
  for (int contas : {10000, 100000, 1000000}) {
    benchsupport::registerPerBackend(QStringLiteral("BM_CobrancaDuploClique/%1").arg(contas).toLatin1().constData(),
                                     [contas](benchmark::State& st, db::Backend b) { duploclique(st, b, contas); });
    benchsupport::registerPerBackend(QStringLiteral("BM_CobrancaPeriodo/%1").arg(contas).toLatin1().constData(),
                                     [contas](benchmark::State& st, db::Backend b) { periodo(st, b, contas); });
  }
  return benchsupport::runBenchmarks();
}

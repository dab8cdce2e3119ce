// The fleet and staff lists: the delivery manifest's "Filtrar" over
// 100,000 workshop progress rows for a route of 10 regions (under 50 ms),
// and the employee register's quick search over 10,000 employees (under
// 20 ms), embedded and on PostgreSQL (when TARVENDO_PG_PORT and the other
// TARVENDO_PG_ variables name a server).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "staff/employee_record.h"
#include "staff/manifest_record.h"
#include "staff/schema.h"
#include "workshop/schema.h"

namespace {

// Day offset and region both come from the row number, modulo 1000 and modulo 40. As 40 divides
// 1000, each offset holds 100 rows, all of one region: rows 7, 1007, 2007 and so on are all 7 days
// old and in R7.
constexpr int Andamentos = 100000;
// Must stay at 9876 or more, or the name that procura looks for is never inserted.
constexpr int Funcionarios = 10000;

// Progress rows finalised over the last 1,000 days in 40 regions, and the
// employees "FUNCIONARIO n".
struct Base {
  QTemporaryDir dir;

  explicit Base(db::Backend backend) {
    const db::ServerSettings s = benchsupport::freshDatabase(backend, dir.path());
    auto d = db::Database::open(s);
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre3"), QStringLiteral("mestre5")});
    if (backend == db::Backend::Postgres) {
      // The row number is padded to ten digits, so row 42 becomes 0000000042; the embedded branch
      // builds the same text with printf.
      d->executeNative(QStringLiteral("INSERT INTO mestre3.andamento (\"numero retirada\", \"data finalizacão\", regiao) "
                                      "SELECT lpad(g::text, 10, '0'), current_date - (g % 1000) + time '15:00', 'R' || (g % 40) "
                                      "FROM generate_series(1, %1) g")
                           .arg(Andamentos));
      d->executeNative(QStringLiteral("INSERT INTO mestre5.\"cadastro funcional\" (\"nome funcionario\") "
                                      "SELECT 'FUNCIONARIO ' || g FROM generate_series(1, %1) g")
                           .arg(Funcionarios));
      // Bulk inserts leave the planner without fresh statistics, so they are gathered here, before
      // any timing starts. PostgreSQL refuses VACUUM inside a transaction block, so these
      // statements must run outside one.
      d->executeNative(QStringLiteral("VACUUM ANALYZE mestre3.andamento"));
      d->executeNative(QStringLiteral("VACUUM ANALYZE mestre5.\"cadastro funcional\""));
    } else {
      d->executeNative(QStringLiteral("WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < %1) "
                                      "INSERT INTO mestre3.andamento (\"numero retirada\", \"data finalizacão\", regiao) "
                                      "SELECT printf('%2', n), date('now', '-' || (n % 1000) || ' days') || ' 15:00:00', "
                                      "'R' || (n % 40) FROM g")
                           .arg(Andamentos)
                           .arg(QStringLiteral("%010d")));  // given apart: arg() would take its "%01" for %1
      d->executeNative(QStringLiteral("WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < %1) "
                                      "INSERT INTO mestre5.\"cadastro funcional\" (\"nome funcionario\") "
                                      "SELECT 'FUNCIONARIO ' || n FROM g")
                           .arg(Funcionarios));
      d->executeNative(QStringLiteral("ANALYZE"));
    }
    // Ownership of the database passes on here, so everything that needs d has to come before this
    // line.
    benchsupport::adoptWithKeys(std::move(d), {{"BNC4", "mestre3"}, {"BNC6", "mestre5"}});
  }
  // The body of a destructor runs before the members are destroyed, so the connections close while
  // the temporary folder still exists.
  ~Base() { db::connections().closeAll(); }
};

void filtra(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  // Declared after b and so destroyed before it, which releases the record set before the
  // connections close.
  db::DataControl dados;
  QStringList regioes;
  for (int i = 0; i < 10; ++i) regioes << QStringLiteral("R%1").arg(i);
  const QDate hoje = QDate::currentDate();
  for (auto _ : state) {
    // Of the offsets 0 to 30 in this range, only 0 to 9 fall in R0 to R9, which leaves about 1,000
    // matching rows, well over the 40 read below.
    staff::listafinalizadas(dados, hoje.addDays(-30), hoje, regioes);
    db::RecordSet& rs = dados.recordset();
    int lidas = 0;
    // Reading the first 40 rows is part of the measured time. A row with an empty first field adds
    // nothing to the count, so the loop moves on to the next.
    for (rs.moveFirst(); !rs.eof() && lidas < 40; rs.moveNext()) lidas += !rs[0].text().isEmpty();
    if (lidas != 40) state.SkipWithError("rows are missing");
  }
}

void procura(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  const db::Connection& bnc6 = db::connections().get(QStringLiteral("BNC6"));
  for (auto _ : state) {
    // Among the numbers 1 to 10,000 only 9876 itself contains these digits, so a single employee
    // can match.
    if (!staff::procurafuncionario(bnc6, QStringLiteral("9876"))) state.SkipWithError("employee missing");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Both schemas must be declared before a benchmark runs, since Base installs its catalogs from
  // db::schema().
  workshop::declareSchema(db::schema());
  staff::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_RomaneioFiltrar100000", filtra);
  benchsupport::registerPerBackend("BM_FuncionarioConsultaRapida10000", procura);
  return benchsupport::runBenchmarks();
}

// The note header's save beside 100,000 header rows in each of NOTAS,
// NOTAS1 and NFCE, embedded and on PostgreSQL (when TARVENDO_PG_PORT and
// the other TARVENDO_PG_ variables name a server), under 30 ms: an NF-e
// saved again (its old row deleted, the new one inserted, the order's
// seals marked) and a new NF-e (its number checked free first), with two
// companies, in one transaction each.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/issuing_company.h"
#include "fiscal/note_header_record.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "sales/schema.h"
#include "workshop/schema.h"

namespace {

// Measures how gravacabecalho behaves on full tables. Base fills the three tables by native INSERT
// ... SELECT over a number series, which avoids 300,000 single inserts, and its grava builds one
// fixed header and hands it over with the three connections. The benchmarks regrava and nova
// differ in the number and the flag they pass, and each leaves NOTAS ready for its next pass, so
// the row count does not creep up while it is measured.
constexpr int Notas = 100000;
const QString Cnpj = QStringLiteral("11.111.111/0001-11");

struct Base {
  QTemporaryDir dir;
  common::IssuingCompany empresa;

  explicit Base(db::Backend backend) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre1"), QStringLiteral("mestre3"), QStringLiteral("mestre5")});
    const bool pg = backend == db::Backend::Postgres;
    // Either form yields a column g running from 1 to 100000. In the recursive one, g < 100000
    // ends the recursion once row 99999 has produced the last.
    const QString serie =
        pg ? QStringLiteral("generate_series(1, %1) g").arg(Notas)
           : QStringLiteral("(WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < %1) SELECT g FROM s)")
                 .arg(Notas);
    // Both give six digits, so 42 is stored as 000042; 100000 still fits.
    const QString numero = pg ? QStringLiteral("lpad(g::text, 6, '0')") : QStringLiteral("printf('%06d', g)");
    // Days wrap every 1,500 rows, from 1 January 2020 to 8 February 2024.
    const QString data = pg ? QStringLiteral("timestamp '2020-01-01' + (g % 1500) * interval '1 day'")
                            : QStringLiteral("datetime('2020-01-01', '+' || (g % 1500) || ' days')");
    for (const char* tabela : {"notas", "notas1", "nfce"}) {
      // All six values go into one arg() call, which replaces the markers in a single pass.
      // Chained calls would search the inserted text too, where printf's %06d could be taken for a
      // marker. %2 serves twice, so a row's order code equals its number.
      d->executeNative(QStringLiteral("INSERT INTO mestre1.\"%1\" (\"numero da nota\", \"data emissao\", status, cnpj, "
                                      "\"codigo pedido\") SELECT %2, %3, %4, '%5', %2 FROM %6")
                           .arg(QLatin1String(tabela), numero, data, QStringLiteral("(g % 2 = 0)"), Cnpj, serie));
      // Gives the planner statistics on the rows just loaded in bulk.
      d->executeNative(QStringLiteral("ANALYZE mestre1.\"%1\"").arg(QLatin1String(tabela)));
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC4", "mestre3"}, {"BNC6", "mestre5"}});
    empresa.cnpjempresa = Cnpj;
    empresa.numeroempresas = 2;
  }
  ~Base() { db::connections().closeAll(); }

  fiscal::GravacaoCabecalho grava(const QString& numero, bool nova) {
    fiscal::CabecalhoNota n;
    n.tiponota = 3;
    n.numero = numero;
    n.pedido = QStringLiteral("0000112024");
    n.emissao = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
    n.datasaida = n.emissao;
    n.totalnota = db::Money::fromCents(123456);
    n.carteiras.fill(QStringLiteral("0"));
    n.eletronico.serienfe = QStringLiteral("1");
    db::ConnectionSet& c = db::connections();
    return fiscal::gravacabecalho(c.get(QStringLiteral("BNC")), c.get(QStringLiteral("BNC4")), c.get(QStringLiteral("BNC6")), n,
                                  empresa, nova, 6);
  }
};

// Number 050000 is among the seeded rows, and each save leaves a row under it, so the next pass
// again has an old one to replace.
void regrava(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  for (auto _ : state)
    if (!b.grava(QStringLiteral("050000"), false).gravado) state.SkipWithError("the NF-e was not saved");
}

void nova(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
  for (auto _ : state) {
    if (!b.grava(QStringLiteral("100002"), true).gravado) state.SkipWithError("the new NF-e was refused");
    // Freeing the number is kept out of the time. 100002 lies past the last seeded number, 100000,
    // and without the delete the second pass would find it taken.
    state.PauseTiming();
    bnc.execute(QStringLiteral("DELETE FROM NOTAS WHERE [NUMERO DA NOTA] = '100002'"));
    state.ResumeTiming();
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  fiscal::declareSchema(db::schema());
  // The salesmen, whom the header names.
  sales::declareSchema(db::schema());
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_RegravaNfe100000", regrava, 50);
  benchsupport::registerPerBackend("BM_NovaNfe100000", nova, 50);
  return benchsupport::runBenchmarks();
}

// A saved note's receivables beside 1,000,000 receivables of other notes,
// embedded and on PostgreSQL (when TARVENDO_PG_PORT and the other
// TARVENDO_PG_ variables name a server): ten instalments made, each with
// its register, bank and our-number, then removed with their commissions,
// as one rebuild of the note.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_note_rows.h"
#include "bench_server.h"
#include "finance/schema.h"
#include "fiscal/note_receivables_record.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "sales/schema.h"

namespace {

// Makes and removes the receivables of one note in a table already holding a million others of the
// same company. Base generates those rows and registers the connections, and dezparcelas describes
// the note. Each pass of refazdez writes the ten instalments and deletes them inside one
// transaction, so the table is back at its starting size for the next pass. Step failures reach a
// callback and are judged after the loop, together with the total row count.
constexpr int Recebiveis = 1000000;
const QString Empresa = QStringLiteral("11222333000181");

struct Base {
  QTemporaryDir dir;

  explicit Base(db::Backend backend) {
    // Chooses the SQL dialect for each expression below; the series column is g on PostgreSQL and
    // n on the embedded database. Integer division by ten gives the note and the remainder plus
    // one the instalment: row 10 becomes 000001/1NFE and row 19 becomes 000001/10NFE.
    const bool pg = backend == db::Backend::Postgres;
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre"), QStringLiteral("mestre1")});
    // Ten instalments of each of 100,000 other NF-e, each with its slip
    // number, half of them paid.
    d->executeNative(
        QStringLiteral("INSERT INTO mestre1.\"contas a receber\" (\"codigo\", \"numero da nota\", \"titulo\", "
                       "\"valor desta parcela\", \"pago\", \"cnpj\") SELECT %1, %2, %3, 100, %4, '%5' FROM %6")
            .arg(pg ? QStringLiteral("lpad((g / 10)::text, 6, '0') || '/' || (g % 10 + 1)::text || 'NFE'")
                    : QStringLiteral("printf('%06d/%dNFE', n / 10, n % 10 + 1)"),
                 pg ? QStringLiteral("lpad((g / 10)::text, 6, '0')") : QStringLiteral("printf('%06d', n / 10)"),
                 pg ? QStringLiteral("lpad(g::text, 8, '0')") : QStringLiteral("printf('%08d', n)"),
                 pg ? QStringLiteral("g % 2 = 0") : QStringLiteral("n % 2 = 0"), Empresa,
                 pg ? QStringLiteral("generate_series(1, %1) g").arg(Recebiveis)
                    : QStringLiteral("(WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) SELECT n FROM s)")
                          .arg(Recebiveis)));
    benchsupport::fillCashRegister(*d, Empresa, Recebiveis);
    // On PostgreSQL only the receivables table is analysed here, on the embedded database the
    // whole mestre1 schema. Either way it follows the bulk load, so the planner knows the real
    // sizes.
    d->executeNative(pg ? QStringLiteral("ANALYZE mestre1.\"contas a receber\"") : QStringLiteral("ANALYZE mestre1"));
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}});
  }
  ~Base() { db::connections().closeAll(); }
};

// Number 200000 is above the highest generated note, 100000, so the new codes cannot meet existing
// ones.
fiscal::NotaReceber dezparcelas() {
  fiscal::NotaReceber n;
  n.tiponota = 3;
  n.numero = QStringLiteral("200000");
  n.emissao = QDate(2024, 3, 15);
  n.cliente = QStringLiteral("00042");
  n.total = db::Money::fromUnits(1000);
  n.cnpjempresa = Empresa;
  // Ten parts of 100 add up to the total of 1000. The due dates run from 2024-04-15 to 2025-01-15;
  // the 15th exists in every month, so addMonths never has to shorten a date.
  for (int k = 0; k < 10; ++k)
    n.parcelas[size_t(k)] = {db::Money::fromUnits(100), QDate(2024, 4, 15).addMonths(k), QStringLiteral("1-BRADESCO"),
                             QStringLiteral("09-SIMPLES")};
  return n;
}

void refazdez(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
  const db::Connection& bnc1 = db::connections().get(QStringLiteral("BNC1"));
  // The million other rows belong to this company too, so the filter alone does not narrow the
  // search.
  const db::SqlCondition filtro = db::companyFilter(Empresa);
  const fiscal::NotaReceber n = dezparcelas();
  bool falhou = false;
  // Only the fact that a step failed is kept, not which one or why. The flag is captured by
  // reference and read after the loop.
  const fiscal::FalhaConta falha = [&falhou](int, const platform::NumberedError&) {
    falhou = true;
    return true;
  };
  for (auto _ : state) {
    // Opened anew in each pass. The removal works on rows that are not yet committed, which it can
    // see because it runs in the same transaction.
    db::Transaction tx(bnc.database());
    if (fiscal::geracontas(bnc, bnc1, n, 10, filtro, falha).gravadas != 10) state.SkipWithError("an instalment is missing");
    if (fiscal::apagacontas(bnc, n.numero, n.tiponota, Empresa, filtro, falha).size() != 10)
      state.SkipWithError("an instalment stayed");
    tx.commit();
  }
  if (falhou) state.SkipWithError("a step failed");
  // Counting a million rows is slow, so it is done once, off the clock. A higher count means that
  // instalments were left behind, a lower one that rows of other notes were deleted.
  const qint64 linhas = db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER]")));
  if (linhas != Recebiveis) state.SkipWithError("the receivables of other notes changed");
}

}  // namespace

int main(int argc, char** argv) {
  // There are no widgets here, so the core application is enough and no platform plugin is needed.
  QCoreApplication app(argc, argv);
  finance::declareSchema(db::schema());
  sales::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_ContasDaNotaDezParcelas1000000", refazdez);
  return benchsupport::runBenchmarks();
}

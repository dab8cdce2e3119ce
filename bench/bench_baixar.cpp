// "Ver Todas Não Pagas" of the settlement form over 10^4, 10^5 and 10^6
// receivables of which one in five is unpaid, embedded and on PostgreSQL
// (when TARVENDO_PG_PORT and the other TARVENDO_PG_ variables name a
// server): the first page of the list read and every row's texts made as
// the list shows them (under 100 ms whatever the table holds); the plan
// of the list's statement is printed once per table.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_plan.h"
#include "bench_server.h"
#include "common/issuing_company.h"
#include "company/schema.h"
#include "finance/cash_book_record.h"
#include "finance/schema.h"
#include "finance/settlement_record.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "security/schema.h"

namespace {

// A full page needs at least 2,500 receivables, as one in five is unpaid: 500 x 5. The smallest
// table, 10,000 rows, holds 2,000 unpaid ones.
constexpr int UmEmCinco = 5, Pagina = 500;

// Holds one filled table of receivables on the chosen backend for the length of a benchmark call.
// The temporary folder is removed after the destructor has closed the connections.
struct Carteira {
  QTemporaryDir dir;

  Carteira(db::Backend backend, int contas) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre5")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}, {"logevento", "mestre5"}});
    common::empresa().cnpjempresa = QStringLiteral("11222333000181");
    // One in five unpaid, due over the last 1,000 days.
    const bool pg = backend == db::Backend::Postgres;
    // One native statement generates the rows inside the engine, which keeps a million of them
    // practical. Row 1005 is due 5 days ago and unpaid, since 1005 % 1000 = 5 and 1005 % 5 = 0.
    // Unpaid numbers are multiples of 5, so their due dates fall on 200 distinct days: 10 rows to
    // a day in the smallest table, 1,000 in the largest, where the first page lies within a single
    // day and the order rests on CODIGO.
    bnc().database().executeNative(
        QStringLiteral("INSERT INTO mestre1.\"contas a receber\" (\"codigo\", \"cnpj\", \"codigo cliente\", \"nome cliente\", "
                       "\"titulo\", \"data vencimento\", \"valor total a pagar\", \"pago\", \"numero do banco\") "
                       "SELECT %1, '11222333000181', '00042', 'CLIENTE ' || %1, %1, %2, 150.75, %3, '341' FROM %4")
            .arg(pg ? QStringLiteral("g::text") : QStringLiteral("CAST(n AS TEXT)"),
                 pg ? QStringLiteral("current_date - (g % 1000)")
                    : QStringLiteral("date('now', '-' || (n % 1000) || ' days') || ' 00:00:00'"),
                 pg ? QStringLiteral("g % %1 <> 0").arg(UmEmCinco) : QStringLiteral("n % %1 <> 0").arg(UmEmCinco),
                 pg ? QStringLiteral("generate_series(1, %1) g").arg(contas)
                    : QStringLiteral("(WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                                     "SELECT n FROM s)")
                          .arg(contas)));
    // Refreshes the planner's statistics after the bulk insert, so that the plan is chosen from
    // the table as it now stands.
    bnc().database().executeNative(QStringLiteral("ANALYZE mestre1.\"contas a receber\""));
  }
  ~Carteira() { db::connections().closeAll(); }
  const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
};

// The library may call this more than once while it settles on an iteration count, and each call
// fills a table again before the timed loop starts.
void todasnaopagas(benchmark::State& state, db::Backend backend, int contas) {
  Carteira c(backend, contas);
  // This text is used for the plan alone, while the loop calls listanaopagas; a change to the
  // list's statement must be repeated here for the printed plan to stay true.
  benchsupport::mostraplano(c.bnc().database(), qPrintable(QStringLiteral("Ver Todas Não Pagas over %1").arg(contas)),
                            QStringLiteral("mestre1"),
                            QStringLiteral("SELECT PAGO, CODIGO, TITULO, [NOME CLIENTE], [VALOR DESCONTO], [TOTAL DA MORA], "
                                           "[VALOR DA MULTA], [VALOR TOTAL A PAGAR], [DATA VENCIMENTO], [NUMERO DO BANCO], "
                                           "[CODIGO CLIENTE] FROM [CONTAS A RECEBER] WHERE PAGO = FALSE "
                                           "ORDER BY [DATA VENCIMENTO], CODIGO LIMIT ? OFFSET ?"),
                            {Pagina, 0});
  for (auto _ : state) {
    const finance::ListaContas l = finance::listanaopagas(c.bnc(), finance::ModoBaixa::Receber, Pagina, 0);
    int linhas = 0;
    // Columns are read by position: 1 to 3 are code, title and client name, 4 to 7 the amounts and
    // 8 the due date. Reordering the list's columns would break these conversions.
    for (int i = 0; i < l.rs.count(); ++i) {
      QStringList textos{db::toText(l.rs.valueAt(i, 1)), db::toText(l.rs.valueAt(i, 2)).toLower(),
                         db::toText(l.rs.valueAt(i, 3))};
      for (int col = 4; col <= 7; ++col) textos << finance::textovalor(db::toMoney(l.rs.valueAt(i, col)));
      textos << db::toDateTime(l.rs.valueAt(i, 8)).date().toString(QStringLiteral("dd/MM/yyyy"));
      // Counting rows by their code text uses the converted result and also lets the check below
      // catch a short page or empty codes.
      linhas += !textos[0].isEmpty();
    }
    if (linhas != Pagina) state.SkipWithError("rows are missing");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  db::Schema& s = db::schema();
  finance::declareSchema(s);
  company::declareSchema(s);
  security::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  // Registration happens at run time because the sizes are loop values. The lambda captures contas
  // by value, as it runs later, when the loop variable is gone.
  for (int contas : {10000, 100000, 1000000})
    benchsupport::registerPerBackend(QStringLiteral("BM_VerTodasNaoPagas/%1").arg(contas).toLatin1().constData(),
                                     [contas](benchmark::State& st, db::Backend b) { todasnaopagas(st, b, contas); });
  return benchsupport::runBenchmarks();
}

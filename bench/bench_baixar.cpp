// "Ver Todas Não Pagas" of the settlement form over 100,000 receivables
// of which 20,000 are unpaid, embedded and on PostgreSQL (when
// TARVENDO_PG_PORT and the other TARVENDO_PG_ variables name a server):
// the list read and every row's texts made as the list shows them (under
// 1 s).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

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

constexpr int Contas = 100000, NaoPagas = 20000;

struct Carteira {
  QTemporaryDir dir;

  explicit Carteira(db::Backend backend) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre5")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}, {"logevento", "mestre5"}});
    common::empresa().cnpjempresa = QStringLiteral("11222333000181");
    // One in five unpaid, due over the last 1,000 days.
    const bool pg = backend == db::Backend::Postgres;
    bnc().database().executeNative(
        QStringLiteral("INSERT INTO mestre1.\"contas a receber\" (\"codigo\", \"cnpj\", \"codigo cliente\", \"nome cliente\", "
                       "\"titulo\", \"data vencimento\", \"valor total a pagar\", \"pago\", \"numero do banco\") "
                       "SELECT %1, '11222333000181', '00042', 'CLIENTE ' || %1, %1, %2, 150.75, %3, '341' FROM %4")
            .arg(pg ? QStringLiteral("g::text") : QStringLiteral("CAST(n AS TEXT)"),
                 pg ? QStringLiteral("current_date - (g % 1000)")
                    : QStringLiteral("date('now', '-' || (n % 1000) || ' days') || ' 00:00:00'"),
                 pg ? QStringLiteral("g % %1 <> 0").arg(Contas / NaoPagas) : QStringLiteral("n % %1 <> 0").arg(Contas / NaoPagas),
                 pg ? QStringLiteral("generate_series(1, %1) g").arg(Contas)
                    : QStringLiteral("(WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                                     "SELECT n FROM s)")
                          .arg(Contas)));
    bnc().database().executeNative(QStringLiteral("ANALYZE mestre1.\"contas a receber\""));
  }
  ~Carteira() { db::connections().closeAll(); }
  const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
};

void todasnaopagas(benchmark::State& state, db::Backend backend) {
  Carteira c(backend);
  for (auto _ : state) {
    const finance::ListaContas l = finance::listanaopagas(c.bnc(), finance::ModoBaixa::Receber);
    int linhas = 0;
    for (int i = 0; i < l.rs.count(); ++i) {
      QStringList textos{db::toText(l.rs.valueAt(i, 1)), db::toText(l.rs.valueAt(i, 2)).toLower(),
                         db::toText(l.rs.valueAt(i, 3))};
      for (int col = 4; col <= 7; ++col) textos << finance::textovalor(db::toMoney(l.rs.valueAt(i, col)));
      textos << db::toDateTime(l.rs.valueAt(i, 8)).date().toString(QStringLiteral("dd/MM/yyyy"));
      linhas += !textos[0].isEmpty();
    }
    if (linhas != NaoPagas) state.SkipWithError("rows are missing");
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
  benchsupport::registerPerBackend("BM_VerTodasNaoPagas20000de100000", todasnaopagas);
  return benchsupport::runBenchmarks();
}

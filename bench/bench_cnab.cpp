// The collection file screen's listings, embedded and on PostgreSQL (when
// TARVENDO_PG_PORT and the other TARVENDO_PG_ variables name a server):
// over 100,000 receivables of two companies and five banks, the bank's
// double-click lists and marks the 10,000 open ones of its period, and "Ok"
// lists the same period with its cash registers (each under 500 ms).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/issuing_company.h"
#include "finance/collection_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"

namespace {

constexpr int Contas = 100000, NoPeriodo = 10000;
const QString Empresa = QStringLiteral("11222333000181"), Outra = QStringLiteral("99888777000166");

struct Carteira {
  QTemporaryDir dir;

  explicit Carteira(db::Backend backend) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre"), QStringLiteral("mestre1")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}});
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 2;
    const bool pg = backend == db::Backend::Postgres;
    const QString serie =
        pg ? QStringLiteral("generate_series(1, %1) g").arg(Contas)
           : QStringLiteral("(WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < %1) SELECT g FROM s)").arg(Contas);
    // Half the company's, one in five of bank 237; one in ten (of the
    // company's 237 ones, 10,000) due in March 2025, the others in 2024.
    const QString data = pg ? QStringLiteral("CASE WHEN g % 10 < 2 THEN timestamp '2025-03-01' + (g % 28) * interval '1 day' "
                                             "ELSE timestamp '2024-01-01' + (g % 300) * interval '1 day' END")
                            : QStringLiteral("CASE WHEN g % 10 < 2 THEN datetime('2025-03-01', '+' || (g % 28) || ' days') "
                                             "ELSE datetime('2024-01-01', '+' || (g % 300) || ' days') END");
    bnc().database().executeNative(
        QStringLiteral("INSERT INTO mestre1.\"contas a receber\" (\"codigo\", \"cnpj\", \"numero do banco\", \"data vencimento\", "
                       "\"data emissao\", \"pago\", \"caixa\", \"nome cliente\", \"valor total a pagar\") "
                       "SELECT %1, CASE WHEN g % 2 = 0 THEN '%2' ELSE '%3' END, CASE WHEN g % 5 = 0 THEN '237' ELSE '341' END, "
                       "%4, %4, %5, %6, 'CLIENTE', 100.5 FROM %7")
            .arg(pg ? QStringLiteral("lpad(g::text, 6, '0')") : QStringLiteral("substr('000000' || g, -6, 6)"), Empresa, Outra,
                 data, pg ? QStringLiteral("false") : QStringLiteral("0"),
                 pg ? QStringLiteral("(g % 7)::text") : QStringLiteral("CAST(g % 7 AS TEXT)"), serie));
    bnc().database().executeNative(QStringLiteral("ANALYZE mestre1.\"contas a receber\""));
  }
  ~Carteira() { db::connections().closeAll(); }
  const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
};

const finance::PeriodoCobranca Marco{QDate(2025, 3, 1), QDate(2025, 3, 31), false};

void duploclique(benchmark::State& state, db::Backend backend) {
  Carteira c(backend);
  for (auto _ : state) {
    const auto contas = finance::listacobranca(c.bnc(), QStringLiteral("237"), Marco, true, common::empresa().filtrocnpj());
    if (contas.isEmpty()) state.SkipWithError("nothing listed");
    state.counters["contas"] = double(contas.size());
  }
}

void periodo(benchmark::State& state, db::Backend backend) {
  Carteira c(backend);
  for (auto _ : state) {
    const db::SqlCondition filtro = common::empresa().filtrocnpj();
    const QStringList caixas = finance::caixasdoperiodo(c.bnc(), QStringLiteral("237"), Marco, filtro);
    const auto contas = finance::listacobranca(c.bnc(), QStringLiteral("237"), Marco, false, filtro);
    if (caixas.isEmpty() || contas.isEmpty()) state.SkipWithError("nothing listed");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  finance::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_CobrancaDuploClique", duploclique);
  benchsupport::registerPerBackend("BM_CobrancaPeriodo", periodo);
  return benchsupport::runBenchmarks();
}

// The final approval of a quote in four instalments beside 100,000
// receivables of other quotes, embedded and on PostgreSQL (when
// TARVENDO_PG_PORT and the other TARVENDO_PG_ variables name a server):
// replacing the quote's instalments, taking their our-numbers and marking
// the approval, under 50 ms.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "bench_server.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "sales/final_approval_record.h"
#include "sales/schema.h"
#include "workshop/schema.h"

namespace {

// The same count sizes the generated series, seeds the carteira's our-number and serves as the
// base of the final row check, so changing it here keeps all three in step.
constexpr int Recebiveis = 100000;
// The seeded rows carry orders 0000000000 to 0000010000, so no row of this number exists before
// the first run. The final count of Recebiveis + 4 relies on that.
const QString Orcamento = QStringLiteral("0001224001");

struct Base {
  QTemporaryDir dir;

  explicit Base(db::Backend backend) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre3"), QStringLiteral("ORCAMENTOS")});
    // Ten instalments each of 10,000 other quotes, half of them paid.
    const QString linhas =
        QStringLiteral(
            "INSERT INTO mestre1.\"contas a receber\" (\"codigo\", \"pedido\", \"titulo\", \"valor desta parcela\", \"pago\", "
            "\"codigo cliente\", \"cnpj\") SELECT %1, %2, %3, 100, %4, '00001', '11222333000181' FROM %5")
            .arg(backend == db::Backend::Postgres
                     ? QStringLiteral("lpad((g / 10)::text, 10, '0') || '/' || lpad((g % 10)::text, 3, '0')")
                     : QStringLiteral("printf('%010d/%03d', n / 10, n % 10)"),
                 backend == db::Backend::Postgres ? QStringLiteral("lpad((g / 10)::text, 10, '0')")
                                                  : QStringLiteral("printf('%010d', n / 10)"),
                 backend == db::Backend::Postgres ? QStringLiteral("lpad(g::text, 8, '0')") : QStringLiteral("printf('%08d', n)"),
                 backend == db::Backend::Postgres ? QStringLiteral("g % 2 = 0") : QStringLiteral("n % 2 = 0"),
                 backend == db::Backend::Postgres
                     ? QStringLiteral("generate_series(1, %1) g").arg(Recebiveis)
                     : QStringLiteral(
                           "(WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) SELECT n FROM s)")
                           .arg(Recebiveis));
    // One statement writes every row. For g = 25 it gives codigo 0000000002/005, pedido
    // 0000000002, titulo 00000025, unpaid because 25 is odd. The five pieces go in through a
    // single arg call, which does not rescan inserted text. Chained calls would take the %01 and
    // %03 of printf's '%010d/%03d' for place markers and spoil the format.
    d->executeNative(linhas);
    // The approval names its till as "1-BRADESCO", this row's code and description. Bank 237 here
    // is also the bank of the carteiras row that follows.
    d->executeNative(
        QStringLiteral("INSERT INTO mestre1.\"caixas\" (\"codigo\", \"descricao\", \"banco\", \"conta\") "
                       "VALUES (1, 'BRADESCO', '237', '4455')"));
    // The our-number starts at 100000, where the seeded titles end (00100000).
    d->executeNative(QStringLiteral("INSERT INTO mestre.\"carteiras\" (\"banco\", \"carteiras\", \"gerar\", \"nosso numero\") "
                                    "VALUES ('237', '09', TRUE, %1)")
                         .arg(Recebiveis));
    // After a bulk load the planner has no figures for the new rows; without this the timed
    // queries could run on plans made for an empty table.
    d->executeNative(QStringLiteral("ANALYZE mestre1.\"contas a receber\""));
    // Ownership of the database passes on here, so d must not be used afterwards. Each of the four
    // catalogs installed above gets its key.
    benchsupport::adoptWithKeys(std::move(d),
                                {{"BNC", "mestre1"}, {"BNC1", "mestre"}, {"BNC4", "mestre3"}, {"BNC7", "ORCAMENTOS"}});
  }
  // The body runs before the members are destroyed, so the connections are closed before dir
  // removes the folder.
  ~Base() { db::connections().closeAll(); }
};

sales::AprovacaoFinal quatroparcelas() {
  sales::AprovacaoFinal a;
  a.orcamento = a.ordem = Orcamento;
  // The position equals the number of instalments filled in below, and the total of 1000 equals
  // their sum, 4 × 250. Change them together.
  a.posicao = 4;
  a.finalidade = QStringLiteral("Venda Direta Sem nota");
  a.datafinalizacao = QDate(2024, 3, 20);
  a.cliente = QStringLiteral("00012");
  a.vendedor = QStringLiteral("00001");
  a.total = QStringLiteral("1000");
  a.caixa = QStringLiteral("1-BRADESCO");
  a.comissao = QStringLiteral("50");
  // The due dates run from 20/04/2024 to 20/07/2024, as text, one month apart and starting a month
  // after the approval.
  for (int i = 0; i < 4; ++i)
    a.parcelas[size_t(i)] = {QDate(2024, 4 + i, 20).toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("250")};
  a.cnpj = QStringLiteral("11222333000181");
  a.usuario = QStringLiteral("ANA");
  // A fixed moment instead of the clock makes every run save the same approval.
  a.agora = QDateTime(QDate(2024, 3, 20), QTime(10, 0));
  return a;
}

// Base is built before the loop, so filling the tables is not timed. The first iteration finds no
// instalments of the quote; each later one finds the four its predecessor left.
void aprovacaofinal(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  const sales::AprovacaoFinal a = quatroparcelas();
  for (auto _ : state)
    if (sales::gravaaprovacaofinal(db::connections(), a).titulos.size() != 4) state.SkipWithError("an instalment is missing");
  // The total must be 100,004 whatever the number of iterations. If each run added its rows
  // without replacing the former ones, three runs would leave 100,012.
  const qint64 linhas = db::toInteger(
      db::connections().get(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER]")));
  if (linhas != Recebiveis + 4) state.SkipWithError("the instalments were not replaced in place");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The tables have to be declared before the benchmarks run, because Base installs its catalogs
  // from this shared schema.
  finance::declareSchema(db::schema());
  sales::declareSchema(db::schema());
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_AprovacaoFinalQuatroParcelas100000", aprovacaofinal);
  return benchsupport::runBenchmarks();
}

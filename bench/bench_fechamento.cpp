// Closing a billed route order of 200 lines on the embedded database: the
// header and lines moved to the saved tables, the follow-up row, the post's
// last order and debit balance, the receivable and the commission, in one
// transaction (under 200 ms). Refilling the billing reports' copy with one
// month among 200,000 saved orders (under 1 s).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_run.h"
#include "common/keys.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "secondline/route_closing_record.h"
#include "secondline/route_order_record.h"
#include "secondline/route_reports_record.h"
#include "secondline/schema.h"

namespace {

// Sets both the rows inserted for an order and its total, which keeps the two in agreement.
constexpr int Linhas = 200;

// Embedded database in a temporary folder, with the post and the register that the closing refers
// to. It is rebuilt each time a benchmark function is entered, so orders from an earlier call do
// not carry over.
struct Catalogos {
  QTemporaryDir dir;

  Catalogos() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre1"), QStringLiteral("mestre2"), QStringLiteral("mestre4"), QStringLiteral("ORCAMENTOS")});
    db::ConnectionSet& set = db::connections();
    set.adopt(std::move(d));
    // Each key is tied to its catalog before the loop below opens it; the inserts that follow need
    // the opened connections.
    set.define(common::chave::BNC, QStringLiteral("mestre1"));
    set.define(common::chave::BNC3, QStringLiteral("mestre2"));
    set.define(common::chave::BNC5, QStringLiteral("mestre4"));
    set.define(common::chave::BNC7, QStringLiteral("ORCAMENTOS"));
    for (const QString& k : {common::chave::BNC, common::chave::BNC3, common::chave::BNC5, common::chave::BNC7}) set.open(k);
    set.get(common::chave::BNC5)
        .execute(QStringLiteral("INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE, VENDEDOR) "
                                "VALUES ('00500', 'POSTO', '00007')"));
    // Code 12 is the register that BM_FechaPedido puts in p.registro.
    set.get(common::chave::BNC).execute(QStringLiteral("INSERT INTO CAIXAS (codigo, Descricao) VALUES (12, 'CAIXA P1')"));
  }
  // The body runs before dir is removed, so the files are closed before their folder goes.
  ~Catalogos() { db::connections().closeAll(); }
};

void BM_FechaPedido(benchmark::State& state) {
  Catalogos c;
  const db::Connection& bnc5 = db::connections().get(common::chave::BNC5);
  int n = 0;
  for (auto _ : state) {
    // Closing moves the order out of the in-hand tables, so each pass needs a new one. Writing its
    // 201 rows is kept out of the measured time.
    state.PauseTiming();
    const QString numero = QStringLiteral("%1").arg(n++ % 999 + 1, 3, 10, QLatin1Char('0'));
    // n has already been incremented here. The first pass gives 001 with 10, pass 999 gives 999
    // with 11, and pass 1000 gives 001 with 11. A number returns only after 999 passes, when the
    // second part has grown by one, so no pair repeats.
    const QString codigo = secondline::codigopedido(QStringLiteral("00500"), QStringLiteral("%1").arg(n / 999 + 10), numero);
    {
      // The inner block ends this transaction before gravapedido is called on the same connection.
      db::Transaction tx(bnc5.database());
      // The order in hand, its header first as the posting of a line writes it.
      bnc5.execute(QStringLiteral("INSERT INTO [DADOS PEDIDOS1] (CODIGO, [NUMERO DO CLIENTE], NUMERO, ANO, VENDEDOR, "
                                  "[PEDIDO FECHADO]) VALUES (?, '00500', ?, '24', '00007', FALSE)"),
                   {codigo, numero});
      for (int i = 1; i <= Linhas; ++i)
        bnc5.execute(QStringLiteral("INSERT INTO [PRODUTOS DOS PEDIDOS1] ([CODIGO DO PEDIDO], [CODIGO DO PRODUTO], DESCRICAO, "
                                    "QUANTIDADE, SUBTOTAL, [NUMERO ITEM]) VALUES (?, ?, 'ITEM', 1, 10, ?)"),
                     {codigo, QStringLiteral("M%1").arg(i), i});
      tx.commit();
    }
    // These fields repeat what was just inserted: codigo finds the order, while post, salesman and
    // number match its header.
    secondline::PedidoSalvo p;
    p.codigo = codigo;
    p.posto = QStringLiteral("00500");
    p.nomeposto = QStringLiteral("POSTO");
    p.vendedor = QStringLiteral("00007");
    p.numero = numero;
    p.ano = QStringLiteral("24");
    p.emissao = QDate(2024, 5, 10);
    // Each line has a subtotal of 10, so 200 lines give 2000.
    p.total = db::Money::fromUnits(10 * Linhas);
    p.comissao = 5;
    p.fechar = p.faturado = true;
    p.registro = 12;
    p.vencimento = QDate(2024, 6, 10);
    state.ResumeTiming();
    // The fixed moment, on the issue date, keeps the result independent of the day the benchmark
    // is run.
    secondline::gravapedido(bnc5, db::connections().get(common::chave::BNC), db::connections().get(common::chave::BNC7), p, {},
                            QDateTime(QDate(2024, 5, 10), QTime(10, 0)));
  }
}
// Wall-clock time is used so that waiting on the disk counts, which CPU time would leave out.
BENCHMARK(BM_FechaPedido)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int Cabecalhos = 200000;

// The saved orders are written once, before the timed loop, so only the refill is measured. Passes
// can repeat on the same data.
void BM_PreparaFaturamento(benchmark::State& state) {
  Catalogos c;
  const db::Connection& bnc5 = db::connections().get(common::chave::BNC5);
  {
    // Two years of saved orders of 100 posts, a quarter of them paid at the register.
    db::Transaction tx(bnc5.database());
    // Codes run from 00000 to 00099, clear of the 00500 that Catalogos has already inserted.
    for (int p = 0; p < 100; ++p)
      bnc5.execute(QStringLiteral("INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE) VALUES (?, 'POSTO')"),
                   {QStringLiteral("%1").arg(p, 5, 10, QLatin1Char('0'))});
    const QDate primeiro(2023, 1, 1);
    // Dates cycle through 730 days, from 2023-01-01 to 2024-12-30. March 2024 covers offsets 425
    // to 455, each hit 274 times, so 31 x 274 = 8494 of the 200,000 headers fall in the month
    // requested below.
    for (int i = 0; i < Cabecalhos; ++i)
      bnc5.execute(QStringLiteral("INSERT INTO [DADOS PEDIDOS] ([NUMERO DO CLIENTE], CODIGO, [DATADE EMISSAO], VENDEDOR, CAIXA, "
                                  "[VALOR DO PEDIDO], [PEDIDO FECHADO]) VALUES (?, ?, ?, '00007', ?, 100, TRUE)"),
                   {QStringLiteral("%1").arg(i % 100, 5, 10, QLatin1Char('0')), QStringLiteral("P%1").arg(i),
                    primeiro.addDays(i % 730), i % 4 == 0});
    tx.commit();
  }
  // The refill receives only the BNC3 connection, although the headers above were inserted through
  // BNC5.
  const db::Connection& bnc3 = db::connections().get(common::chave::BNC3);
  int linhas = 0;
  for (auto _ : state) linhas = secondline::preparafaturamento(bnc3, QDate(2024, 3, 1), QDate(2024, 3, 31), true);
  // Shows the count returned by the last pass beside the time, so a refill that found nothing is
  // visible.
  state.counters["linhas"] = linhas;
}
BENCHMARK(BM_PreparaFaturamento)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // All four declarations must come before the run, since Catalogos installs from db::schema().
  // The benchmarks themselves were already registered by the BENCHMARK macros before main began.
  registers::declareSchema(db::schema());
  sales::declareSchema(db::schema());
  secondline::declareSchema(db::schema());
  finance::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}

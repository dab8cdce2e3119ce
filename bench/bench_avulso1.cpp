// The route orders of the second line on the embedded database: loading an
// order (post, salesman, header and lines) beside 50,000 saved headers
// (under 300 ms), and posting a consignment line with its stock and header
// among 100,000 work lines (under 50 ms).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_run.h"
#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "secondline/route_order_record.h"
#include "secondline/schema.h"
#include "security/rights.h"

namespace {

// Spread over 1,000 posts this makes 50 headers to a post, numbered 001 to 050. BM_CarregaPedido
// asks for number 050, so a count below 50,000 leaves posts without the header it checks for.
constexpr int Cabecalhos = 50000;
constexpr int Linhas = 100000;

// Builds a new database in a temporary folder and places its connections in the shared
// db::connections(), where the benchmarks find them by key. The destructor body runs before dir is
// destroyed, so the connections are closed before the folder is removed.
struct Catalogos {
  QTemporaryDir dir;

  Catalogos() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(), {QStringLiteral("mestre1"), QStringLiteral("mestre4")});
    db::ConnectionSet& set = db::connections();
    // The set owns the database from here on and d is empty; the rows below go in through the two
    // keys, each first given its schema name and then opened.
    set.adopt(std::move(d));
    set.define(common::chave::BNC, QStringLiteral("mestre1"));
    set.define(common::chave::BNC5, QStringLiteral("mestre4"));
    set.open(common::chave::BNC);
    set.open(common::chave::BNC5);
    const db::Connection& bnc5 = set.get(common::chave::BNC5);
    // One transaction spans the inserts, so the many thousands of rows do not each pay for a
    // commit of their own.
    db::Transaction tx(bnc5.database());
    set.get(common::chave::BNC)
        .execute(QStringLiteral(
            "INSERT INTO VENDEDOR ([CODIGO DO VENDEDOR], VENDEDOR, [COMISSAO  VENDAS]) VALUES ('00007', 'RUI', 2)"));
    for (int p = 0; p < 1000; ++p)
      bnc5.execute(QStringLiteral("INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE, VENDEDOR, [ULTIMO ORÇAMENTO]) "
                                  "VALUES (?, ?, '00007', '50')"),
                   {QStringLiteral("%1").arg(100 + p, 5, 10, QLatin1Char('0')), QStringLiteral("POSTO %1").arg(p)});
    // The remainder picks the post and the quotient the number, so no post gets the same number
    // twice: i = 12345 gives post 00445 and number 013.
    for (int i = 0; i < Cabecalhos; ++i) {
      const QString posto = QStringLiteral("%1").arg(100 + i % 1000, 5, 10, QLatin1Char('0'));
      const QString numero = QStringLiteral("%1").arg(1 + i / 1000, 3, 10, QLatin1Char('0'));
      bnc5.execute(QStringLiteral("INSERT INTO [DADOS PEDIDOS] (CODIGO, [NUMERO DO CLIENTE], NUMERO, ANO, [PEDIDO FECHADO], "
                                  "[VALOR DO PEDIDO]) VALUES (?, ?, ?, '24', TRUE, 100)"),
                   {secondline::codigopedido(posto, QStringLiteral("24"), numero), posto, numero});
    }
    // The order in hand of every post, whose header its lines name.
    for (int p = 0; p < 1000; ++p) {
      const QString posto = QStringLiteral("%1").arg(100 + p, 5, 10, QLatin1Char('0'));
      bnc5.execute(QStringLiteral("INSERT INTO [DADOS PEDIDOS1] (CODIGO, [NUMERO DO CLIENTE], NUMERO, ANO, [PEDIDO FECHADO]) "
                                  "VALUES (?, ?, '051', '24', FALSE)"),
                   {secondline::codigopedido(posto, QStringLiteral("24"), QStringLiteral("051")), posto});
    }
    // Gives the open order 051 of a post 100 lines, with item numbers 1 to 100. For i = 12345 the
    // post is 00445, the product M12345 and the item 13.
    for (int i = 0; i < Linhas; ++i) {
      const QString posto = QStringLiteral("%1").arg(100 + i % 1000, 5, 10, QLatin1Char('0'));
      bnc5.execute(QStringLiteral("INSERT INTO [PRODUTOS DOS PEDIDOS1] ([CODIGO DO PEDIDO], [CODIGO DO PRODUTO], DESCRICAO, "
                                  "QUANTIDADE, SUBTOTAL, [NUMERO ITEM]) VALUES (?, ?, 'ITEM', 1, 10, ?)"),
                   {secondline::codigopedido(posto, QStringLiteral("24"), QStringLiteral("051")), QStringLiteral("M%1").arg(i),
                    i / 1000 + 1});
    }
    tx.commit();
  }
  ~Catalogos() { db::connections().closeAll(); }
};

// The fixture is built before the loop, so filling the tables is not timed. The loop walks through
// the posts to avoid reading the same order each time, and its codes must stay within the seeded
// range, 00100 to 01099.
void BM_CarregaPedido(benchmark::State& state) {
  Catalogos c;
  int i = 0;
  for (auto _ : state) {
    const QString posto = QStringLiteral("%1").arg(100 + i++ % 1000, 5, 10, QLatin1Char('0'));
    const db::Connection& bnc5 = db::connections().get(common::chave::BNC5);
    const auto p = secondline::carregaposto(bnc5, posto);
    const double comissao = secondline::comissaovendedor(db::connections().get(common::chave::BNC), p->vendedor);
    const QString codigo = secondline::codigopedido(posto, QStringLiteral("24"), QStringLiteral("050"));
    const auto cab = secondline::lecabecalho(bnc5, codigo, true);
    const auto linhas = secondline::linhaspedido(bnc5, codigo, true);
    benchmark::DoNotOptimize(comissao);
    if (!cab) state.SkipWithError("the saved header was not found");
  }
}
BENCHMARK(BM_CarregaPedido)->Unit(benchmark::kMillisecond)->UseRealTime();

// Posts to order 051 of post 00500, one of the seeded open orders. The products run from N0 to N49
// and so never meet the seeded M codes; from the 51st pass on a product comes round again, with
// substitui set.
void BM_LancaLinha(benchmark::State& state) {
  Catalogos c;
  security::Direitos pode;
  pode.podegravar = true;
  int i = 0;
  for (auto _ : state) {
    secondline::Lancamento l;
    l.posto = QStringLiteral("00500");
    l.vendedor = QStringLiteral("00007");
    l.ano = QStringLiteral("24");
    l.numero = QStringLiteral("051");
    l.data = QDate(2024, 5, 10);
    l.linha.produto = QStringLiteral("N%1").arg(i++ % 50);
    l.linha.descricao = QStringLiteral("CONSIGNADO");
    l.linha.tipo = QStringLiteral("C");
    l.linha.quantidade = 1;
    // With a quantity of 1 the subtotal equals the unit price; a change to the quantity has to
    // change the subtotal too.
    l.linha.unitario = l.linha.subtotal = db::Money::fromUnits(10);
    l.substitui = true;
    // A refused posting would do less work and look fast, so a result other than Lancado turns the
    // run into an error.
    if (secondline::lancalinha(db::connections().get(common::chave::BNC5), l, pode, QDate(2024, 5, 10)).resultado !=
        secondline::ResultadoLancamento::Lancado)
      state.SkipWithError("the line was not posted");
  }
}
BENCHMARK(BM_LancaLinha)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The schemas have to be declared before runBenchmarks, because Catalogos installs whatever
// db::schema() holds at that moment.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  registers::declareSchema(db::schema());
  sales::declareSchema(db::schema());
  secondline::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}

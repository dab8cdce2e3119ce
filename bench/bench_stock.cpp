// The stock write-off, embedded and on PostgreSQL (when TARVENDO_PG_PORT and
// the other TARVENDO_PG_ variables name a server): one posting of the
// write-off form (journal row, batch, product, alerts and movement, under
// the product's lock) with 1,000,000 movements and 10,000 batches of 1,000
// products on file (under 20 ms).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "purchasing/schema.h"
#include "purchasing/write_off_record.h"
#include "registers/schema.h"
#include "registers/stock_moves_record.h"
#include "workshop/schema.h"

namespace {

// Times stock postings over a database seeded once per benchmark call, with the seeding outside
// the timed loop. The fixture installs the schema, adopts the database as connection BNC and fills
// products, lots and movements through it; the loop then posts over the same connection. main must
// declare the schemas first, since the fixture installs what db::schema() holds at that moment.
constexpr int Produtos = 1000;
constexpr int LotesPorProduto = 10;
constexpr int Movimentos = 1000000;

// Pads to five digits, so 42 gives 00042; the seeding and the timed loop must build the same text
// for a posting to find its product.
QString codigo(int p) { return QStringLiteral("%1").arg(p, 5, 10, QChar(u'0')); }

struct Estoque {
  QTemporaryDir dir;

  explicit Estoque(db::Backend backend) {
    const db::ServerSettings s = benchsupport::freshDatabase(backend, dir.path());
    auto d = db::Database::open(s);
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre1")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}});
    db::Transaction tx(bnc().database());
    const QDateTime inicio(QDate(2023, 1, 1), QTime(8, 0));
    for (int p = 0; p < Produtos; ++p) {
      // The product's 1,000,000,000 equals the sum of its ten lots of 100,000,000, so both levels
      // of stock agree from the start.
      bnc().execute(QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], QUANTIDADE, [QUANTIDADE MINIMA], "
                                   "[QUANTIDADE MAXIMA]) VALUES (?, 1000000000, 5, 20)"),
                    {codigo(p)});
      for (int l = 0; l < LotesPorProduto; ++l)
        bnc().execute(
            QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] ([CODIGO DO PRODUTO], LOTE, QUANTIDADE, [DATA LANCAMENTO]) "
                           "VALUES (?, ?, 100000000, ?)"),
            {codigo(p), QStringLiteral("L%1").arg(l), inicio.addDays(l)});
    }
    std::vector<registers::Movimento> bloco;
    for (int i = 0; i < Movimentos; ++i) {
      registers::Movimento m;
      // Lots follow products because 10 divides 1,000: product 00013 has its 1,000 movements all
      // on lot L3, product 00014 on L4.
      m.produto = codigo(i % Produtos);
      m.lote = QStringLiteral("L%1").arg(i % LotesPorProduto);
      m.tipo = i % 3 ? QStringLiteral("S") : QStringLiteral("E");
      m.quantidade = 1;
      m.recebimento = inicio.addSecs(i * 60);
      m.lancamento = inicio.addSecs(i * 60);
      m.estoque = 1000000000.0;
      m.acumulo = 0.0;
      bloco.push_back(m);
      if (bloco.size() == 4000) {
        registers::gravamovimentos(bnc(), bloco);
        bloco.clear();
      }
    }
    // 1,000,000 is exactly 250 blocks of 4,000, so the block is empty here; the call matters once
    // Movimentos is no multiple of 4,000.
    registers::gravamovimentos(bnc(), bloco);
    tx.commit();
  }
  // Runs before dir is destroyed, so the connections close before the temporary folder is removed.
  ~Estoque() { db::connections().closeAll(); }
  const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
};

void lancabaixa(benchmark::State& state, db::Backend backend) {
  Estoque e(backend);
  int i = 0;
  const QDateTime agora(QDate(2024, 5, 3), QTime(10, 0));
  for (auto _ : state) {
    purchasing::Baixa b;
    b.devolucao = i % 2 == 1;  // a write-off and its return by turns
    // i / 2 keeps the product for two passes: 0 and 1 write off and return 00000, 2 and 3 do the
    // same for 00001.
    b.produto = codigo((i / 2) % Produtos);
    b.lote = QStringLiteral("L3");
    b.quantidade = 1;
    b.ccusto = QStringLiteral("CC1");
    b.data = agora;
    ++i;
    if (purchasing::lancabaixa(e.bnc(), b, agora).resultado != purchasing::ResultadoBaixa::Lancada)
      state.SkipWithError("a posting was refused");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  registers::declareSchema(db::schema());
  purchasing::declareSchema(db::schema());
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_LancaBaixa1000000Movimentos", lancabaixa, 200);
  return benchsupport::runBenchmarks();
}

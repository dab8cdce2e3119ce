// Replaced parts, embedded and on PostgreSQL (when TARVENDO_PG_PORT and the
// other TARVENDO_PG_ variables name a server): the write-off of all 500
// pending parts of an order, spread over 50 products, under the products'
// locks (under 1 s).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/named_undo.h"
#include "platform/db/schema.h"
#include "purchasing/schema.h"
#include "registers/schema.h"
#include "workshop/part_record.h"
#include "workshop/schema.h"

namespace {

constexpr int Pecas = 500;
// Each product gets 500 / 50 = 10 of the parts, so its row and its lot are needed ten times within
// one write-off.
constexpr int Produtos = 50;
const QString kOrdem = QStringLiteral("00012000001");

// Loads the stock and one order's parts through the shared connections. The figures set here, 1000
// in stock and BAIXADO false, are the ones pendentes() puts back, so the two have to be changed
// together.
struct Estoque {
  QTemporaryDir dir;

  explicit Estoque(db::Backend backend) {
    const db::ServerSettings s = benchsupport::freshDatabase(backend, dir.path());
    auto d = db::Database::open(s);
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre1"), QStringLiteral("mestre3")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC4", "mestre3"}});
    // BNC and BNC4 are keys to the same database, so this one transaction covers the products and
    // the parts alike.
    db::Transaction tx(bnc().database());
    for (int p = 0; p < Produtos; ++p) {
      const QString codigo = QStringLiteral("%1").arg(p, 5, 10, QChar(u'0'));
      bnc().execute(
          QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], QUANTIDADE, [QUANTIDADE MINIMA]) VALUES (?, 1000, 5)"),
          {codigo});
      // Lot L1 exists once per product and the parts below name it too. An empty QTime beside a
      // valid date gives midnight.
      bnc().execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] ([CODIGO DO PRODUTO], LOTE, QUANTIDADE, [DATA LANCAMENTO]) "
                                   "VALUES (?, 'L1', 1000, ?)"),
                    {codigo, QDateTime(QDate(2024, 1, 1), QTime())});
    }
    for (int i = 0; i < Pecas; ++i)
      bnc4().execute(QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], CILINDRO, [CODIGO PECA], LOTE, QUANTIDADE, BAIXADO, "
                                    "[DATA DA TROCA]) VALUES (?, ?, ?, 'L1', 1, FALSE, ?)"),
                     {kOrdem, QString::number(i), QStringLiteral("%1").arg(i % Produtos, 5, 10, QChar(u'0')),
                      QDateTime(QDate(2024, 5, 20), QTime())});
    tx.commit();
  }
  ~Estoque() { db::connections().closeAll(); }
  const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
  const db::Connection& bnc4() { return db::connections().get(QStringLiteral("BNC4")); }
  // The parts pending again and the stock as it was: the written-off parts,
  // the lots and the movements are final rows, let go under the
  // benchmark's own named undo.
  void pendentes() {
    db::Transaction tx(bnc().database());
    // Declared after tx and therefore ended before it, so the undo is still in force when the
    // transaction commits.
    db::NamedUndo desfaz(bnc().database(), QStringLiteral("benchmark: peças pendentes outra vez"));
    // No WHERE is needed, since the table holds nothing but this order's parts.
    bnc4().execute(QStringLiteral("UPDATE PECAS SET BAIXADO = FALSE"));
    bnc().execute(QStringLiteral("UPDATE [LOTES DE MATERIAIS] SET QUANTIDADE = 1000"));
    bnc().execute(QStringLiteral("UPDATE MATERIAIS SET QUANTIDADE = 1000"));
    bnc().execute(QStringLiteral("DELETE FROM [MOVIMENTO ESTOQUE]"));
    tx.commit();
  }
};

void baixatudo(benchmark::State& state, db::Backend backend) {
  Estoque e(backend);
  for (auto _ : state) {
    state.PauseTiming();
    // Without this a second pass would find no parts with BAIXADO false and could not reach 500.
    // It stays outside the measured time.
    e.pendentes();
    state.ResumeTiming();
    if (workshop::baixatudo(e.bnc(), e.bnc4(), kOrdem, QStringLiteral("ACME")).baixadas != Pecas)
      state.SkipWithError("a part stayed pending");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The schemas have to be complete before the run, because Estoque installs its catalogues from
  // them.
  registers::declareSchema(db::schema());
  purchasing::declareSchema(db::schema());
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_BaixarTudo500Pecas", baixatudo, 3);
  return benchsupport::runBenchmarks();
}

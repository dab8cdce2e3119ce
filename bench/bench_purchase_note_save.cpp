// The first save of a purchase note of 200 items on the embedded database:
// the header, the linking, and every item's evaluation, product, movement
// and stock batch in one transaction (under 1 s).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/named_undo.h"
#include "platform/db/schema.h"
#include "purchasing/purchase_note_record.h"
#include "purchasing/schema.h"
#include "registers/schema.h"
#include "workshop/schema.h"

namespace {

// Times the first save of a purchase note, an operation that can happen once per note, by putting
// the data back before every round. Products, a supplier and the item lines are stored once; each
// round then clears what the last save wrote, with the clock stopped, and calls gravanotacompra.
// The three connections are keys on one database, so the clearing is a single transaction. Each
// result is checked, and the stock movements are counted at the end.
constexpr int Itens = 200;
const QString Lote = QStringLiteral("L200");

void primeirasalva(benchmark::State& state) {
  // There is no fixture object here, so each way out of the function has to close the connections
  // itself before this folder is removed.
  QTemporaryDir dir;
  auto d = db::Database::open(benchsupport::freshDatabase(db::Backend::Sqlite, dir.path()));
  db::prepareServer(*d);
  db::install(*d, db::schema(), {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre5")});
  const QString serie = QStringLiteral("(WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < %1) SELECT g FROM s)")
                            .arg(Itens);
  // Codes run from P0001 to P0200 and must match the ones the item loop builds with its own
  // four-digit padding.
  d->executeNative(QStringLiteral("INSERT INTO mestre1.\"materiais\" (\"codigo do produto\", \"quantidade\", \"valor reposicao\", "
                                  "\"pedidos\") SELECT printf('P%04d', g), 10, 4, 8 FROM %1")
                       .arg(serie));
  d->executeNative(QStringLiteral("INSERT INTO mestre1.\"cadastro de fornecedor\" (\"codigo\", \"fornecedor\") VALUES ('00012', 'SOLAR')"));
  benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}, {"BNC6", "mestre5"}});
  const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
  // The note's items, stored by its item line before the note is saved.
  bool guardados = true;
  {
    db::Transaction tx(bnc.database());
    // Stops at the first line that is not stored; the flag is looked at after the transaction,
    // where the run is given up.
    for (int i = 1; i <= Itens && guardados; ++i) {
      purchasing::ItemNota item;
      item.lote = Lote;
      item.produto = QStringLiteral("P%1").arg(i, 4, 10, QChar(u'0'));
      item.quantidade = 10;
      item.unitario = db::Money::fromUnits(6);
      // Agrees with the line's quantity and unit price, 10 x 6 = 60.
      item.total = db::Money::fromUnits(60);
      item.icms = 18;
      item.ipi = 10;
      item.percentual = 100;
      item.icmssubst = db::Money::fromUnits(1);
      item.avaliacao = QStringLiteral("A");
      guardados = purchasing::gravaitemnota(bnc, item, true, true) == purchasing::GravacaoItem::Gravado;
    }
    tx.commit();
  }
  if (!guardados) {
    state.SkipWithError("an item was not stored");
    db::connections().closeAll();
    return;
  }
  const db::Connection& bnc1 = db::connections().get(QStringLiteral("BNC1"));
  const db::Connection& bnc6 = db::connections().get(QStringLiteral("BNC6"));
  // The request lists no items: the batch number is what links this header to the 200 lines stored
  // above. The supplier code is the one seeded earlier, and the day is fixed so that runs do not
  // depend on the clock.
  purchasing::GravacaoNota g;
  g.nota.lote = Lote;
  g.nota.nota = QStringLiteral("123");
  g.nota.fornecedor = QStringLiteral("00012");
  g.nota.centrocusto = QStringLiteral(".");
  g.usuario = QStringLiteral("ANA");
  g.hoje = QDate(2024, 1, 10);
  g.podealterar = true;
  for (auto _ : state) {
    state.PauseTiming();
    // Each round saves the note for the first time again: the last round's
    // rows undone, under a named undo (a note that entered the stock is final).
    {
      db::Transaction tx(bnc.database());
      db::NamedUndo desfaz(bnc.database(), QStringLiteral("benchmark: a nota de compra outra vez por gravar"));
      // The item lines are input to the save, so they are kept and merely unmarked, losing their
      // note number too. MATERIAIS is not touched, so its rows carry over from round to round.
      for (const char* sql : {"DELETE FROM COMPRAS", "DELETE FROM [MOVIMENTO ESTOQUE]", "DELETE FROM [LOTES DE MATERIAIS]",
                              "UPDATE [MOVIMENTO COMPRAS] SET BAIXADO = FALSE, [NUMERO NOTA] = NULL"})
        bnc.execute(QString::fromLatin1(sql));
      bnc6.execute(QStringLiteral("DELETE FROM [AVALIACAO DE FORNECEDOR]"));
      tx.commit();
    }
    state.ResumeTiming();
    const purchasing::ResultadoNota r = purchasing::gravanotacompra(bnc, bnc1, bnc6, g);
    // A save that does not count as the first means the clearing missed something, and its time
    // would measure other work.
    if (!r.primeira || !r.falhas.empty()) {
      // The first failure is read only when there is one; otherwise the fixed text is reported.
      state.SkipWithError(r.falhas.empty() ? "the save did not enter the stock"
                                           : qPrintable(QString::number(r.falhas[0].linha) + u' ' + r.falhas[0].texto));
      break;
    }
  }
  // Each round deletes the movements of the one before, so one per item remains, 200 in all,
  // however many rounds were run.
  if (bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO ESTOQUE]")).toInt() != Itens)
    state.SkipWithError("the movements are missing");
  db::connections().closeAll();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  purchasing::declareSchema(db::schema());
  registers::declareSchema(db::schema());
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  // Without UseRealTime the library chooses the number of rounds by CPU time, and the paused
  // clearing is left out of it.
  benchmark::RegisterBenchmark("BM_PrimeiraSalvaDe200Itens", primeirasalva)->Unit(benchmark::kMillisecond);
  return benchsupport::runBenchmarks();
}

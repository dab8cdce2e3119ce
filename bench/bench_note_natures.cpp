// The note form's nature panel on an embedded database: a nature chosen
// from the panel's grid for a note of 500 working items among 20,000 of
// other notes, taxed and untaxed in turn (the items' tax zeroed, every
// CFOP set, the items read again, the totals stubbed), under 50 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "company/schema.h"
#include "finance/schema.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/schema.h"
#include "support/scripted_dialogs.h"

namespace {

// Drives the nature grid of one open note form by code: show the panel, select a row, send Enter,
// and let the form rewrite the note's items. The Nota object holds the database, the dialogs and
// the form; main creates it once, after the schemas are declared, and the benchmark reaches it
// through the global aberta. The items therefore carry over from pass to pass, and the alternating
// natures give each pass a change to make.
constexpr int ItensDaNota = 500;
constexpr int OutrosItens = 20000;

// Owns the form through a plain pointer, so the destructor deletes it by hand, while the
// connections and the dialogs it works with are still in place.
struct Nota {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  fiscal::pedidos* form = nullptr;

  Nota() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(), {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre5")});
    {
      // One commit covers the two natures and all 20,500 items instead of one per row. The block
      // ends the transaction before the database is moved away below.
      db::Transaction tx(*d);
      d->execute(QStringLiteral("mestre1"),
                 QStringLiteral("INSERT INTO NATUREZAS (NATUREZA, DESCRICAO, TRIBUTAVEL, [LANCAR CONTAS], ENTRADA) VALUES "
                                "('5102', 'VENDA', TRUE, TRUE, FALSE), ('5949', 'REMESSA', FALSE, FALSE, FALSE)"));
      // The items start with CFOP 6102 and tax 18. Neither nature carries that CFOP, so the first
      // choice already has to change the rows.
      const QString item = QStringLiteral(
          "INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], [DESCRIÇÃO], QUANTIDADE, "
          "[VALOR UNITÁRIO], IMPOSTO, cfop) VALUES (?, 3, ?, 'EXTINTOR PQS 4KG', 1, 50, 18, '6102')");
      for (int i = 0; i < ItensDaNota; ++i) d->execute(QStringLiteral("mestre"), item, {QStringLiteral("7"), QString::number(i)});
      // Ten items go to each note number: i = 0 to 9 gives 100, and i = 19999 gives 2099. None of
      // them is 7, the note under test.
      for (int i = 0; i < OutrosItens; ++i)
        d->execute(QStringLiteral("mestre"), item, {QString::number(100 + i / 10), QString::number(i)});
      tx.commit();
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}, {"BNC6", "mestre5"}});
    ui::setDialogs(&dialogs);
    common::empresa().ufempresa = QStringLiteral("SP");
    common::shared().tiponota = 3;
    form = new fiscal::pedidos;
    form->load();
    form->show();  // the panel reads its list as it shows
    // 7 is the number the 500 items were stored under, and tiponota 3 above matches their TIPO.
    form->escreve(11, QStringLiteral("7"));
  }
  ~Nota() {
    // The order counts: the form goes first, then the shared record sets, and only then the
    // connections beneath them.
    delete form;
    db::resetSharedRecordSets();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

Nota* aberta = nullptr;

void BM_NaturezaPelaGrade(benchmark::State& state) {
  fiscal::pedidos& f = *aberta->form;
  int i = 0;
  for (auto _ : state) {
    f.PANNATURA->show();
    // Rows 0 and 1 in turn, as the table holds just two natures. Over 100 iterations each row is
    // chosen 50 times.
    f.table1->setRow(i++ % 2);
    // 13 is the carriage return that the Enter key sends.
    int enter = 13;
    f.table1_KeyPress(enter);
  }
  // Exactly 500 rows means that the grid still holds this note alone, without the 20,000 others.
  // The hidden panel shows that the choice was accepted. Both are read once, after the last pass.
  if (f.Movimentos->recordset().count() != ItensDaNota || f.PANNATURA->isVisible())
    state.SkipWithError("the nature was not taken onto the note's items");
}
BENCHMARK(BM_NaturezaPelaGrade)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  db::Schema& s = db::schema();
  registers::declareSchema(s);
  fiscal::declareSchema(s);
  company::declareSchema(s);
  finance::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  // Built after QApplication, since it creates widgets, and deleted before app goes out of scope.
  aberta = new Nota;
  benchsupport::ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  delete aberta;
  return benchsupport::finish(reporter);
}

// The data grid over a register of 100,000 rows (embedded database): the
// data control's refresh with the grid showing the rows, and the grid
// painted at its top and at its bottom.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "bench_run.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/ui/widgets/data_grid.h"

namespace {

constexpr int Rows = 100000;

// The member order matters: the grid is destroyed before the data control it is bound to, and the
// folder goes last, after the database files in it are closed.
struct Registro {
  QTemporaryDir dir;
  db::DataControl dados;
  ui::DataGrid grade;

  Registro() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    d->createCatalog(QStringLiteral("mestre1"));
    db::schema()
        .table(QStringLiteral("mestre1"), QStringLiteral("REGISTRO"))
        .col(QStringLiteral("codigo"), db::ColumnType::Int32)
        .col(QStringLiteral("nome"), db::ColumnType::Text, 60)
        .col(QStringLiteral("valor"), db::ColumnType::Money)
        .col(QStringLiteral("data"), db::ColumnType::DateTime)
        .key({QStringLiteral("codigo")});
    // Installs just the table declared above, looked up again in the global schema.
    db::installTables(*d, {db::schema().find(QStringLiteral("mestre1"), QStringLiteral("REGISTRO"))});
    {
      db::Transaction tx(*d);
      // The cents run from 0 to 699,993 (99,999 times 7), well within an int. The dates repeat
      // every 365 rows: row 364 falls on 30/12/2024 and row 365 is back on 01/01/2024.
      for (int i = 0; i < Rows; ++i)
        d->execute(QStringLiteral("mestre1"),
                   QStringLiteral("INSERT INTO REGISTRO (codigo, nome, valor, data) VALUES (?, ?, ?, ?)"),
                   {i, QStringLiteral("CLIENTE NUMERO %1").arg(i), QVariant::fromValue(db::Money::fromCents(i * 7)),
                    QDateTime(QDate(2024, 1, 1).addDays(i % 365), QTime(8, 0))});
      tx.commit();
    }
    // Ownership of the database passes to the connections here, so the transaction on it has to be
    // finished by now, and d is not used again.
    db::connections().adopt(std::move(d));
    db::connections().define(QStringLiteral("BNC"), QStringLiteral("mestre1"));
    db::connections().open(QStringLiteral("BNC"));
    dados.setConnectionKey(QStringLiteral("BNC"));
    dados.setRecordSource(QStringLiteral("SELECT * FROM REGISTRO ORDER BY codigo"));
    grade.setDataSource(&dados);
    grade.setColumns({{.field = QStringLiteral("valor"), .format = QStringLiteral("R$ #,##0.00")},
                      {.field = QStringLiteral("data"), .format = QStringLiteral("dd/mm/yyyy hh:mm")}},
                     ui::DataGrid::Fields::All);
    grade.resize(1000, 600);
    grade.show();
  }
  // Closes the connections while the grid, the data control and the folder still exist.
  ~Registro() { db::connections().closeAll(); }
};

// Created by main before the benchmarks run and shared by both, so the 100,000 rows are inserted
// once.
Registro* aberto = nullptr;

void BM_AtualizaGrade(benchmark::State& state) {
  for (auto _ : state) {
    aberto->dados.refresh();
    // Handles the events the refresh has posted, so that their cost falls inside the measured
    // time.
    QCoreApplication::processEvents();
  }
  state.counters["linhas"] = aberto->grade.model()->rowCount();
  // Checked once, after the last refresh: a grid holding fewer or more rows turns the result into
  // an error instead of a misleading time.
  if (aberto->grade.model()->rowCount() != Rows) state.SkipWithError("the grid shows the wrong rows");
}
BENCHMARK(BM_AtualizaGrade)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_PintaGrade(benchmark::State& state) {
  ui::DataGrid& g = aberto->grade;
  int vez = 0;
  for (auto _ : state) {
    // Even turns go to the top and odd ones to the bottom, 50 each in the 100 iterations, so the
    // reported time is the mean of both positions.
    if (vez++ % 2)
      g.scrollToBottom();
    else
      g.scrollToTop();
    // Grabbing renders the viewport at once into a pixmap, without waiting for a paint event.
    g.viewport()->grab();
  }
}
BENCHMARK(BM_PintaGrade)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

}  // namespace

int main(int argc, char** argv) {
  // Must be set before QApplication is constructed, which is when Qt chooses its platform plugin.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  aberto = new Registro;
  benchsupport::ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The grid is a widget and has to be destroyed while the application object still exists.
  delete aberto;
  return benchsupport::finish(reporter);
}

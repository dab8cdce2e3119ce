// The report engine: a 1,000-row grouped list report to PDF (layout and
// PDF, the query excluded), a 30-per-page QR label sheet to PDF (query,
// QR encoding, layout and PDF) and the first preview page of a 1,000-row
// report (query, layout of every page and the page's picture). The list's
// floor is a bare QPdfWriter drawing the same texts and lines at the same
// places, the engine's layout taken once beforehand; at the end the list
// against it (target 1.2 or less).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "bench_ratio.h"
#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/report/output.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"

namespace {

// Measures how fast reports become PDF files or a preview picture, using two sample tables and a
// label template made on the spot. Fixture creates them once for the whole process, and the four
// benchmarks share it through fixture(). The list is drawn twice, by the report engine and by a
// plain QPdfWriter loop replaying the engine's own layout; MedianReporter keeps both times and
// main prints their ratio after the run. That ratio finds its figures by function name, so
// renaming a benchmark means changing main too.
struct Fixture {
  QTemporaryDir dir;
  Fixture() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    d->createCatalog(QStringLiteral("mestre2"));
    db::schema()
        .table(QStringLiteral("mestre2"), QStringLiteral("VENDAS AMOSTRA"))
        .col(QStringLiteral("GRUPO"), db::ColumnType::Text, 20)
        .col(QStringLiteral("PRODUTO"), db::ColumnType::Text, 60)
        .col(QStringLiteral("QTD"), db::ColumnType::Int32)
        .col(QStringLiteral("VALOR"), db::ColumnType::Money)
        .col(QStringLiteral("DATA"), db::ColumnType::DateTime);
    db::schema()
        .table(QStringLiteral("mestre2"), QStringLiteral("ETIQUETAS"))
        .col(QStringLiteral("NOME"), db::ColumnType::Text, 40)
        .col(QStringLiteral("ENDERECO"), db::ColumnType::Text, 200);
    // The tables must exist before the inserts below, which reach them through the key BNC3.
    db::installTables(*d, db::schema().tables());
    benchsupport::adoptWithKeys(std::move(d), {{"BNC3", "mestre2"}});
    const db::Connection& c = db::connections().get(QStringLiteral("BNC3"));
    db::Transaction t(c.database());
    // Row 30 gets Grupo 05, quantity 3, value 20.20 and the date 31 January 2024. The 25 groups
    // have 40 rows each, but neighbouring rows belong to different groups, so the rows are not
    // stored in group order.
    for (int i = 0; i < 1000; ++i)
      c.execute(
          QStringLiteral("INSERT INTO [VENDAS AMOSTRA] (GRUPO, PRODUTO, QTD, VALOR, DATA) VALUES (?, ?, ?, ?, ?)"),
          {QStringLiteral("Grupo %1").arg(i % 25, 2, 10, QLatin1Char('0')), QStringLiteral("Extintor de pó químico %1 kg").arg(i),
           i % 7 + 1, QVariant::fromValue(db::Money::fromCents(1990 + i)),
           QDateTime(QDate(2024, 1, 1).addDays(i % 365), QTime(9, 0))});
    // 300 labels fill ten sheets of 30. The number is padded to eight digits, so the QR texts all
    // have the same length and the symbols cost about the same.
    for (int i = 0; i < 300; ++i)
      c.execute(QStringLiteral("INSERT INTO ETIQUETAS (NOME, ENDERECO) VALUES (?, ?)"),
                {QStringLiteral("Extintor %1").arg(i),
                 QStringLiteral("https://inspecao.exemplo.test/equipamento/%1").arg(i, 8, 10, QLatin1Char('0'))});
    t.commit();
    QFile f(dir.filePath(QStringLiteral("etiquetas.xml")));
    f.open(QIODevice::WriteOnly);
    // The grid just fits A4 in millimetres: 3 * 63.5 + 2 * 2.5 + 14 of margins = 209.5 across, and
    // 10 * 27.5 + 22 of margins = 297 down. A larger label or margin would not fit 30 on a sheet.
    f.write(R"(<report><page paper="A4" left="7" right="7" top="12" bottom="10"/>
      <data connection="BNC3"><table alias="E" source="mestre2.[ETIQUETAS]"/></data>
      <labels across="3" down="10" width="63.5" height="27.5" hgap="2.5"/>
      <detail><box x="0.5" y="0.5" w="62.5" h="26.5" pen="0.3pt"/><field x="2" y="2" w="38" h="4" expr="{E.NOME}"/>
      <qr x="40" y="2" size="22" expr="{E.ENDERECO}"/></detail></report>)");
    // Flushes the template to disk before a report opens it.
    f.close();
    // The label template lies in the temporary folder, the list's template in the source tree, so
    // both folders are needed.
    report::setTemplateFolders({dir.path(), QStringLiteral(TARVENDO_SOURCE_DIR "/templates")});
  }
};

Fixture& fixture() {
  // Built on the first call, when the application object already exists, and kept for later calls,
  // so the rows are inserted once.
  static Fixture f;
  return f;
}

void BM_GroupedListToPdf(benchmark::State& state) {
  Fixture& f = fixture();
  auto r = report::Report::open(report::findTemplate(QStringLiteral("amostra_lista"), report::templateFolders()));
  // Loaded once, so the loop repeats just the layout and the PDF output on the same rows.
  r->loadData();
  const QString path = f.dir.filePath(QStringLiteral("lista.pdf"));
  int pages = 0;
  for (auto _ : state) {
    const report::Document doc = r->layout();
    report::writePdf(doc, path);
    pages += doc.pageCount();
  }
  // pages adds up over the iterations, and kIsRate divides the sum by the elapsed time.
  state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}
// Milliseconds and wall time must be the same here and on the QPdfWriter version: MedianReporter
// stores the time in the benchmark's own unit, and the ratio assumes the units match.
BENCHMARK(BM_GroupedListToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The list's items as a bare program would hold them: texts with their
// page numbers written in, lines, in points.
struct Traco {
  // Traco is filled by position further down, so the order of its fields matters.
  bool linha;
  QRectF rect;
  QString texto;
  QFont fonte;
  int flags;
  double largura;
};

void BM_GroupedListToPdf_QPdfWriter(benchmark::State& state) {
  Fixture& f = fixture();
  auto r = report::Report::open(report::findTemplate(QStringLiteral("amostra_lista"), report::templateFolders()));
  r->loadData();
  const report::Document doc = r->layout();
  std::vector<std::vector<Traco>> paginas(size_t(doc.pageCount()));
  for (int p = 0; p < doc.pageCount(); ++p)
    for (const report::PageItem& it : doc.pages[size_t(p)].items) {
      // An item that is neither text nor line would make the floor draw less than the engine and
      // spoil the ratio, so the benchmark stops before timing.
      if (it.kind != report::PageItem::Text && it.kind != report::PageItem::Line) {
        state.SkipWithError("the list holds an item the floor does not draw");
        return;
      }
      // Page numbers are resolved here, once, so the timed loop does nothing but draw.
      paginas[size_t(p)].push_back({it.kind == report::PageItem::Line, it.rect,
                                    report::pageItemText(it, p, doc.pageCount()), it.font, it.flags, it.lineWidth});
    }
  const QString path = f.dir.filePath(QStringLiteral("lista_qpdfwriter.pdf"));
  int pages = 0;
  for (auto _ : state) {
    QPdfWriter writer(path);
    // Resolution and page layout are set before the painter starts, so that they hold from the
    // first page on.
    writer.setResolution(1200);
    writer.setPageLayout(doc.pageLayout());
    QPainter painter(&writer);
    // Positions are kept in points, 72 to the inch. At 1200 dots per inch s is 16.67, so 36 points
    // become 600 units.
    const double s = writer.logicalDpiX() / 72.0;
    for (size_t p = 0; p < paginas.size(); ++p) {
      // The writer starts with a page open; a new one is needed only between pages, or the file
      // would begin with a blank one.
      if (p > 0) writer.newPage();
      for (const Traco& t : paginas[p]) {
        if (t.linha) {
          painter.setPen(QPen(Qt::black, t.largura * s));
          painter.drawLine(t.rect.topLeft() * s, t.rect.bottomRight() * s);
        } else {
          painter.setPen(Qt::black);
          painter.setFont(t.fonte);
          painter.drawText(QRectF(t.rect.topLeft() * s, t.rect.size() * s), t.flags, t.texto);
        }
      }
    }
    // Finishes the PDF inside the iteration, so completing the file is part of the measured time.
    painter.end();
    pages += int(paginas.size());
  }
  state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GroupedListToPdf_QPdfWriter)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QrLabelSheetToPdf(benchmark::State& state) {
  Fixture& f = fixture();
  const QString tpl = report::findTemplate(QStringLiteral("etiquetas"), report::templateFolders());
  const QString path = f.dir.filePath(QStringLiteral("etiquetas.pdf"));
  int pages = 0;
  for (auto _ : state) {
    auto r = report::Report::open(tpl);  // a fresh run: every QR symbol is encoded again
    // Unlike the list benchmark, this one uses render() on a newly opened report, so the query is
    // timed as well.
    const report::Document doc = r->render();
    report::writePdf(doc, path);
    pages += doc.pageCount();
  }
  state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_QrLabelSheetToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstPreviewPage(benchmark::State& state) {
  // Called for its effect alone: it makes sure the rows and template folders are in place.
  fixture();
  const QString tpl = report::findTemplate(QStringLiteral("amostra_lista"), report::templateFolders());
  for (auto _ : state) {
    auto r = report::Report::open(tpl);
    const report::Document doc = r->render();
    // DoNotOptimize keeps the compiler from dropping a picture that nothing else uses.
    benchmark::DoNotOptimize(report::renderPage(doc, 0, 96));
  }
}
BENCHMARK(BM_FirstPreviewPage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // A platform chosen by the user is kept; otherwise offscreen is set, before QApplication reads
  // it.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Declared before the reporter that holds its address, so it outlives it.
  benchsupport::MedianReporter times;
  benchsupport::ErrorCountingReporter reporter(&times);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Prints nothing if a filter left out either benchmark. With 60 ms against 48 ms the ratio is
  // 1.25, above 1.2, and is marked MISSED.
  benchsupport::printRatio(times, "grouped list to PDF: the engine against a bare QPdfWriter", "BM_GroupedListToPdf",
                           "BM_GroupedListToPdf_QPdfWriter", 1.2);
  return benchsupport::finish(reporter);
}

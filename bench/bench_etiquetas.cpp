// The label batches, embedded and on PostgreSQL (when TARVENDO_PG_PORT and
// the other TARVENDO_PG_ variables name a server): the largest batch, 32,767
// labels appended in one transaction (under 2 s), and a PDF of 1,000
// barcode labels from the template etiqcli6 (under 5 s).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "bench_server.h"
#include "common/code128_text.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/report/document.h"
#include "platform/report/formula.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "workshop/label_batch_record.h"
#include "workshop/schema.h"

namespace {

// The label table on one backend, the key BNC1 open on it.
struct Tabela {
  QTemporaryDir dir;

  // The tables are installed before the database is handed over, because the move leaves d empty
  // and later access goes through the key BNC1.
  explicit Tabela(db::Backend backend) {
    const db::ServerSettings s = benchsupport::freshDatabase(backend, dir.path());
    auto d = db::Database::open(s);
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC1", "mestre"}});
  }
  // This body runs before the members are destroyed, so the connections are closed while the
  // temporary directory still exists.
  ~Tabela() { db::connections().closeAll(); }
  const db::Connection& bnc1() { return db::connections().get(QStringLiteral("BNC1")); }
  void esvazia() { bnc1().execute(QStringLiteral("DELETE FROM [CLIENTES ETIQUETAS]")); }
};

void lotemaximo(benchmark::State& state, db::Backend backend) {
  Tabela t(backend);
  const std::vector<workshop::Etiqueta> lote = workshop::numeradas(1, workshop::MaximoEtiquetas, true);
  for (auto _ : state) {
    // Emptying the table stays outside the measured time, and each append starts with no labels
    // left by the previous iteration.
    state.PauseTiming();
    t.esvazia();
    state.ResumeTiming();
    workshop::anexaetiquetas(t.bnc1(), lote);
  }
  // Each iteration emptied the table first, so only the last batch remains: the count must equal
  // one batch, however many iterations ran.
  if (workshop::contaetiquetaslote(t.bnc1()) != workshop::MaximoEtiquetas) state.SkipWithError("a label is missing");
}

void pdfcodigodebarras(benchmark::State& state, db::Backend backend) {
  Tabela t(backend);
  std::vector<workshop::Etiqueta> lote;
  // The number is zero-padded to six digits, from EXT-000001 to EXT-001000. At sixteen labels a
  // page, 62 pages hold 992 and the last 8 need a 63rd.
  for (int i = 1; i <= 1000; ++i) lote.push_back({QStringLiteral("EXT-%1").arg(i, 6, 10, QLatin1Char('0'))});
  workshop::anexaetiquetas(t.bnc1(), lote);
  report::setTemplateFolders({QStringLiteral(TARVENDO_SOURCE_DIR "/templates")});
  report::registerFunction(QStringLiteral("geracodigo128"), 1, 1, [](const std::vector<report::Value>& a) {
    return report::Value::text(common::geracodigo128(a[0].display()));
  });
  // The template is looked up once, outside the measured loop; opening it, rendering and writing
  // the PDF are timed together.
  const QString modelo = report::findTemplate(QStringLiteral("etiqcli6"), report::templateFolders());
  const QString pdf = t.dir.filePath(QStringLiteral("etiquetas.pdf"));
  for (auto _ : state) {
    auto r = report::Report::open(modelo);
    if (!r) {
      state.SkipWithError("no template etiqcli6");
      // SkipWithError does not leave the loop by itself; without this break the null report would
      // be dereferenced below.
      break;
    }
    const report::Document doc = r->render();
    report::writePdf(doc, pdf);
    // Two across and eight down: 63 pages.
    if (doc.pageCount() != 63) state.SkipWithError("a label is missing");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while QApplication is constructed, so the default must be set
  // first. A value already in the environment is kept, and otherwise no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Tabela installs whatever db::schema() holds, so the label table must be declared before a
  // benchmark body runs.
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_LoteDe32767Etiquetas", lotemaximo, 3);
  benchsupport::registerPerBackend("BM_PdfDe1000EtiquetasCodigoDeBarras", pdfcodigodebarras, 3);
  return benchsupport::runBenchmarks();
}

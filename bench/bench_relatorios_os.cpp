// Printing a service order of 300 units from the identification sheet,
// embedded and on PostgreSQL (when TARVENDO_PG_PORT and the other
// TARVENDO_PG_ variables name a server): under the staging lock, the
// order's staging into mestre2 (client, order, material batches, progress
// and units) and the rendering of its complete report to PDF, under 1 s.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/report_request.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/db/staging_lock.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "registers/schema.h"
#include "registers/service_order_staging.h"
#include "support/scripted_dialogs.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"

namespace {

// Times the path from a stored service order to its printed PDF. Base fills a database with two
// orders of the same client and puts scripted dialogs in place of the real ones. In each iteration
// estagiaerenderiza takes the staging lock, stages one order, opens the report template, renders
// it and writes the file. The selection formula travels through the shared relatorio() object, so
// it is read after the staging and set before the rendering. Page count and dialogs are checked
// once the loop is over.
constexpr int Unidades = 300;
const QString Ordem = QStringLiteral("0000724001");

// The order of client 00007 with its units and material batches, and
// another order of the client that the staging leaves out; the keys
// BNC, BNC3 and BNC4 open.
struct Base {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;

  explicit Base(db::Backend backend) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre1"), QStringLiteral("mestre2"), QStringLiteral("mestre3")});
    {
      // One transaction covers all 604 inserts, sparing a commit per row. The enclosing block ends
      // it before d is moved away below.
      db::Transaction tx(*d);
      d->execute(QStringLiteral("mestre1"), QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE) "
                                                           "VALUES ('00007', 'ACME EXTINTORES')"));
      // Both orders get the same unit numbers, P0 to P299, so the order number alone tells their
      // units apart.
      for (const QString& o : {Ordem, QStringLiteral("0000724002")}) {
        d->execute(QStringLiteral("mestre3"),
                   QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [CODIGO CLIENTE], [NOME DO CLIENTE], [producao p1]) "
                                  "VALUES (?, '00007', 'ACME EXTINTORES', FALSE)"),
                   {o});
        // Every fifth unit is marked for TESTE, 60 of the 300, so the rows are not all alike.
        for (int i = 0; i < Unidades; ++i)
          d->execute(QStringLiteral("mestre3"),
                     QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], "
                                    "[NUMERO FABRICANTE], [MARCA/FABRICANTE], TIPO, [CAPACIDADE NORMAL], [NUMERO DO SELO], "
                                    "RECARGA, TESTE, PINTURA, [INSPEÇAO], APROVADO) "
                                    "VALUES (?, '10025', ?, ?, 'KIDDE', 'PQS', 6, ?, TRUE, ?, FALSE, FALSE, TRUE)"),
                     {o, QStringLiteral("P%1").arg(i), QStringLiteral("F%1").arg(i), QStringLiteral("S%1").arg(i), i % 5 == 0});
      }
      d->execute(QStringLiteral("mestre3"),
                 QStringLiteral("INSERT INTO [MATERIA UTILIZADA] ([ORDEM RETIRADA], [LOTE PO], [QUANTIDADE PO]) "
                                "VALUES (?, 'L-77', '3,5')"),
                 {Ordem});
      tx.commit();
    }
    db::ConnectionSet& set = db::connections();
    // The set must own the database before keys are defined and opened on it.
    set.adopt(std::move(d));
    for (const auto& [k, c] : {std::pair{"BNC", "mestre1"}, {"BNC3", "mestre2"}, {"BNC4", "mestre3"}}) {
      set.define(QString::fromLatin1(k), QString::fromLatin1(c));
      set.open(QString::fromLatin1(k));
    }
    // The dialogs collect messages instead of waiting for a user, so a message cannot hang the run
    // and can be checked afterwards.
    ui::setDialogs(&dialogs);
    workshop::registerProcedures(db::procedures());
    // Must be set before estagiaerenderiza looks up its template, which searches this folder.
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
  }
  ~Base() {
    db::connections().closeAll();
    // The global pointer refers to the member dialogs, so it is cleared before that member is
    // destroyed.
    ui::setDialogs(nullptr);
  }
};

void estagiaerenderiza(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  // Looked up once, outside the loop; opening the template is still part of each iteration.
  const QString modelo = report::findTemplate(QStringLiteral("hidro"), {report::installedTemplatesFolder()});
  const QString pdf = b.dir.filePath(QStringLiteral("os.pdf"));
  int paginas = 0;
  for (auto _ : state) {
    // Held until the iteration ends, so the staged rows stay this order's own while the report is
    // rendered from them.
    db::StagingLock trava(*db::connections().database());
    if (!registers::preparaordemservico(Ordem)) {
      state.SkipWithError("the order was not staged");
      break;
    }
    auto r = report::Report::open(modelo);
    // Has to come before render(), which lays out the records that the selection lets through.
    r->setRecordSelection(common::relatorio().formulaselecao);
    const auto doc = r->render();
    report::writePdf(doc, pdf);
    paginas = int(doc.pages.size());
  }
  // A layout of fewer than five pages is taken as a sign that units are missing. Only the last
  // iteration's count is looked at.
  if (paginas < 5) state.SkipWithError("the order was not rendered whole");
  // A dialog shown at any point fails the benchmark, and the last one's text becomes the error
  // message.
  if (!b.dialogs.shown().isEmpty()) state.SkipWithError(qPrintable(b.dialogs.shown().last().text));
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin when the application object is built, so this must come first.
  // With offscreen no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  registers::declareSchema(db::schema());
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_EstagiaERenderizaOrdemDe300Unidades", estagiaerenderiza);
  return benchsupport::runBenchmarks();
}

// The complete report of a second-line order of 500 cylinders from
// "Lançar P1", embedded and on PostgreSQL (when TARVENDO_PG_PORT and the
// other TARVENDO_PG_ variables name a server): under the staging lock,
// `imprime` (the staging emptied, the order's row and cylinders staged in
// mestre2) and the rendering of "hidrop1" to PDF, under 2 s.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/db/staging_lock.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "registers/schema.h"
#include "secondline/ident1/ident1.h"
#include "secondline/procedures.h"
#include "secondline/schema.h"
#include "support/scripted_dialogs.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"

namespace {

constexpr int Cilindros = 500;
const QString Ordem = QStringLiteral("000000000123");

// The order with its cylinders and another order the staging leaves out;
// the keys BNC, BNC3, BNC4 and BNC5 open.
struct Base {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;

  explicit Base(db::Backend backend) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre1"), QStringLiteral("mestre2"), QStringLiteral("mestre3"), QStringLiteral("mestre4")});
    {
      db::Transaction tx(*d);
      for (const QString& o : {Ordem, QStringLiteral("000000000124")}) {
        d->execute(QStringLiteral("mestre3"),
                   QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [SELO INICIAL], [SELO FINAL], [producao p1]) "
                                  "VALUES (?, 'S0', 'S499', TRUE)"),
                   {o});
        for (int i = 0; i < Cilindros; ++i)
          d->execute(
              QStringLiteral("mestre3"),
              QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], "
                             "[MARCA/FABRICANTE], TIPO, [CAPACIDADE NORMAL], [TESTADO A PRESS DE], "
                             "[VOLUMETRICA INSTANTANEA], [VOLUMETRICA PERMANENTE], [PERC DE DEFORMACAO], [NUMERO DO SELO], "
                             "RECARGA, TESTE, APROVADO, PRODUCAO) "
                             "VALUES (?, '10006', ?, 'KIDDE', 'PQS', 4, '28', '30', '3', 10, ?, TRUE, ?, ?, TRUE)"),
              {o, QStringLiteral("C%1").arg(i), QStringLiteral("S%1").arg(i), i % 3 == 0, i % 7 != 0});
      }
      tx.commit();
    }
    db::ConnectionSet& set = db::connections();
    set.adopt(std::move(d));
    for (const auto& [k, c] : {std::pair{"BNC", "mestre1"}, {"BNC3", "mestre2"}, {"BNC4", "mestre3"}, {"BNC5", "mestre4"}}) {
      set.define(QString::fromLatin1(k), QString::fromLatin1(c));
      set.open(QString::fromLatin1(k));
    }
    ui::setDialogs(&dialogs);
    workshop::registerProcedures(db::procedures());
    secondline::registerProcedures(db::procedures());
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
  }
  ~Base() {
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

void imprimeerenderiza(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  secondline::ident1 form;
  form.T[0]->setText(Ordem);
  const QString modelo = report::findTemplate(QStringLiteral("HIDROP1"), {report::installedTemplatesFolder()});
  const QString pdf = b.dir.filePath(QStringLiteral("p1.pdf"));
  int paginas = 0;
  for (auto _ : state) {
    db::StagingLock trava(*db::connections().database());
    if (!form.imprime()) {
      state.SkipWithError("the order was not staged");
      break;
    }
    auto r = report::Report::open(modelo);
    const auto doc = r->render();
    report::writePdf(doc, pdf);
    paginas = int(doc.pages.size());
  }
  if (paginas < 5) state.SkipWithError("the order was not rendered whole");
  if (!b.dialogs.shown().isEmpty()) state.SkipWithError(qPrintable(b.dialogs.shown().last().text));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  registers::declareSchema(db::schema());
  workshop::declareSchema(db::schema());
  secondline::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_ImprimeEHidrop1De500Cilindros", imprimeerenderiza);
  return benchsupport::runBenchmarks();
}

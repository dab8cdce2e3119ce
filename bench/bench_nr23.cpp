// The NR 23 labels, embedded and on PostgreSQL (when TARVENDO_PG_PORT and
// the other TARVENDO_PG_ variables name a server): the label rows of an
// order of 500 units with 12 parts each (under 2 s), and 1,000 of its
// labels with their QR symbols written to a PDF (under 5 s).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "registers/schema.h"
#include "workshop/label_record.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"

namespace {

// Measures making label rows and printing them, as two benchmarks that each build their own
// Oficina. Its constructor installs four catalogs in one database and writes the order with its
// units and parts. geracao times the generation itself; pdf runs it twice before the clock starts,
// to have its rows ready, and times opening, rendering and writing the report. main has to declare
// the schemas before either runs, as Oficina installs from them.
constexpr int Unidades = 500;
constexpr int Etiquetas = 1000;
const QString kOrdem = QStringLiteral("00012/24/001");

// The workshop, staging, client and warranty catalogs on one backend, with
// the keys the generation uses; an order of 500 approved units with 12
// parts each.
struct Oficina {
  QTemporaryDir dir;

  explicit Oficina(db::Backend backend) {
    const db::ServerSettings s = benchsupport::freshDatabase(backend, dir.path());
    auto d = db::Database::open(s);
    db::prepareServer(*d);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre1"), QStringLiteral("mestre2"), QStringLiteral("mestre3"), QStringLiteral("mestre5")});
    benchsupport::adoptWithKeys(std::move(d),
                                {{"BNC", "mestre1"}, {"BNC3", "mestre2"}, {"BNC4", "mestre3"}, {"BNC6", "mestre5"}});
    key("BNC").execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, [ENDEREÇO], numero, "
                                      "EMPRESAVELMORA) VALUES ('00012', 'ACME EXTINTORES', 'RUA DAS FLORES', '12', '77')"));
    // One transaction takes the order's 6,501 inserts (1 order, 500 units, 500 x 12 parts), which
    // spares a commit for each.
    db::Transaction tx(key("BNC4").database());
    key("BNC4").execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [CODIGO CLIENTE]) VALUES (?, '00012')"), {kOrdem});
    for (int u = 0; u < Unidades; ++u) {
      // Units run from C0000 to C0499. Each part row repeats the order number and this name, which
      // together tie it to its unit.
      const QString c = QStringLiteral("C%1").arg(u, 4, 10, QChar(u'0'));
      key("BNC4").execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], [NUMERO FABRICANTE], "
                                         "TIPO, [CAPACIDADE NORMAL], APROVADO) VALUES (?, ?, ?, 'PQS', 6, TRUE)"),
                          {kOrdem, c, QStringLiteral("F") + c});
      for (int p = 1; p <= 12; ++p)
        key("BNC4").execute(QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], CILINDRO, [CODIGO PECA], [NOME DA PEÇA], LOTE, "
                                           "QUANTIDADE) VALUES (?, ?, ?, 'PECA', 'LT', 1)"),
                            {kOrdem, c, QStringLiteral("P%1").arg(p)});
    }
    tx.commit();
  }
  ~Oficina() { db::connections().closeAll(); }
  static const db::Connection& key(const char* k) { return db::connections().get(QString::fromLatin1(k)); }
  // The third value, true here, is what differs from the direct call in pdf, which passes false to
  // keep the rows already made.
  workshop::ResultadoEtiquetas gera() {
    return workshop::geraetiquetas(key("BNC"), key("BNC3"), key("BNC4"),
                                   {kOrdem, false, true, QStringLiteral("portal.example.com")});
  }
};

void geracao(benchmark::State& state, db::Backend backend) {
  Oficina o(backend);
  for (auto _ : state) {
    // gravadas counts the rows of one run and not those in the table, so 500 is due on every pass.
    if (o.gera().gravadas != Unidades) state.SkipWithError("a label row is missing");
  }
}

void pdf(benchmark::State& state, db::Backend backend) {
  Oficina o(backend);
  o.gera();  // 500 rows; a second run that keeps them gives 1,000
  const workshop::ResultadoEtiquetas r = workshop::geraetiquetas(
      o.key("BNC"), o.key("BNC3"), o.key("BNC4"), {kOrdem, false, false, QStringLiteral("portal.example.com")});
  // Both counts matter: 500 written by the second run, and 1,000 in the table with the first
  // run's. An error set before the loop keeps its body from running, so a wrong number of labels
  // is never timed.
  if (r.gravadas != Unidades || workshop::contaetiquetas(o.key("BNC3")) != Etiquetas) state.SkipWithError("not 1,000 labels");
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("etiquetas.pdf"));
  for (auto _ : state) {
    // The template is opened anew on each pass, so reading it is part of the measured time.
    auto rel = report::Report::open(QStringLiteral(TARVENDO_SOURCE_DIR "/templates/etiqciliqr.xml"));
    if (!rel) {
      // SkipWithError only marks the run as failed; the break is what leaves the loop before the
      // null report is used below.
      state.SkipWithError("no template");
      break;
    }
    report::writePdf(rel->render(), arquivo);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is made, since its constructor chooses the platform plugin; no display
  // is needed then.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  registers::declareSchema(db::schema());
  workshop::declareSchema(db::schema());
  workshop::registerProcedures(db::procedures());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_EtiquetasNr23De500UnidadesCom12Pecas", geracao, 3);
  benchsupport::registerPerBackend("BM_PdfDe1000EtiquetasNr23", pdf, 3);
  return benchsupport::runBenchmarks();
}

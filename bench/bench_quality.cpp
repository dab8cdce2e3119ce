// The quality records on the embedded database: the complaints filter of
// "360 Dias" over 50,000 complaints, and the consensus list of 5,000
// documents, each checked for its file.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "registers/schema.h"
#include "workshop/complaint_record.h"
#include "workshop/document_record.h"
#include "workshop/schema.h"

namespace {

constexpr int Reclamacoes = 50000;
constexpr int Documentos = 5000;
// A fixed day, used both to date the rows and as the filter's current date, so the number of rows
// found does not depend on when the benchmark is run.
const QDate Hoje(2024, 3, 15);

struct Catalogo {
  QTemporaryDir dir;

  Catalogo() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(), {QStringLiteral("mestre1"), QStringLiteral("mestre2"), QStringLiteral("mestre5")});
    const QString pasta = dir.filePath(QStringLiteral("documentos/clientes/00001"));
    // QFile creates a missing file but not a missing folder, so the path has to exist before the
    // documents are written.
    QDir().mkpath(pasta);
    {
      // All the rows go in under one transaction, which spares the embedded database a commit for
      // each of the 55,500 inserts. The enclosing block ends before d is moved away, so tx never
      // outlives the handle it was made from.
      db::Transaction tx(*d);
      // The 500 clients, then their complaints over two years, one in five
      // never attended.
      for (int c = 0; c < 500; ++c)
        d->execute(QStringLiteral("mestre1"),
                   QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE) VALUES (?, ?)"),
                   {QStringLiteral("%1").arg(c, 5, 10, QLatin1Char('0')), QStringLiteral("CLIENTE %1").arg(c)});
      // Row i belongs to client i % 500 and lies i % 730 days back; it is attended one day later
      // unless i is a multiple of 5. Row 731 is of client 00231, made on 14 March 2024 and
      // attended on the 15th. No attendance falls after Hoje: a complaint of that very day has i
      // divisible by 730, hence by 5, and stays unattended with a null date.
      for (int i = 0; i < Reclamacoes; ++i)
        d->execute(QStringLiteral("mestre5"),
                   QStringLiteral("INSERT INTO [RECLAMACOES DE CLIENTE] ([CODIGO DO CLIENTE], [DATA DA RECLAMACAO], "
                                  "[DATA DO ATENDIMENTO], [TEOR DA RECLAMACAO], tipo) VALUES (?, ?, ?, ?, 'ATRASO')"),
                   {QStringLiteral("%1").arg(i % 500, 5, 10, QLatin1Char('0')), Hoje.addDays(-(i % 730)),
                    i % 5 == 0 ? QVariant(QMetaType::fromType<QDate>()) : QVariant(Hoje.addDays(-(i % 730) + 1)),
                    QStringLiteral("RECLAMACAO %1").arg(i)});
      // Documents, nine in ten with their file.
      for (int i = 0; i < Documentos; ++i) {
        const QString nome = QStringLiteral("doc%1.doc").arg(i);
        const QString caminho = pasta + u'/' + nome;
        // Documents 0, 10, 20 and so on get no file, 500 in all, yet their rows below still store
        // the path where it would be.
        if (i % 10 != 0) {
          QFile f(caminho);
          if (f.open(QIODevice::WriteOnly)) f.write("x");
        }
        d->execute(QStringLiteral("mestre5"),
                   QStringLiteral("INSERT INTO CONSENSO (DOCUMENTO, TITULO, [tipo documento], DATA, RELACIONADO, "
                                  "[TIPO RELACAO], localizacao) VALUES (?, ?, 'Ms Word Documento', ?, '00001', 1, ?)"),
                   {nome, nome, Hoje.addDays(-i), caminho});
      }
      tx.commit();
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC3", "mestre2"}, {"BNC6", "mestre5"}});
  }
  ~Catalogo() { db::connections().closeAll(); }
};

void BM_Filtro360Dias(benchmark::State& state) {
  const workshop::FiltroReclamacoes filtro{workshop::ColunaData::Reclamacao, {}, {}, QStringLiteral("360 Dias"), {}};
  int linhas = 0;
  const db::Connection& bnc6 = db::connections().get(QStringLiteral("BNC6"));
  // The fixed Hoje is passed in as the reference date. Only the last pass's count survives the
  // loop, to be reported and checked.
  for (auto _ : state) linhas = workshop::listareclamacoes(bnc6, filtro, Hoje).count();
  state.counters["linhas"] = linhas;
  // The complaints are spread evenly over 730 days, so a working 360-day window must keep some
  // rows and drop others; zero or all 50,000 means the filter did not act.
  if (linhas == 0 || linhas >= Reclamacoes) state.SkipWithError("the filter found the wrong rows");
}
// The number of passes is fixed at 20 instead of being chosen by the library, and wall-clock time
// is reported.
BENCHMARK(BM_Filtro360Dias)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_ListaConsenso(benchmark::State& state) {
  size_t itens = 0;
  const db::Connection& bnc6 = db::connections().get(QStringLiteral("BNC6"));
  for (auto _ : state) itens = workshop::listaconsenso(workshop::consensos(bnc6, workshop::OrdemConsenso::DataRecente)).size();
  state.counters["itens"] = double(itens);
  // 5000 rows less the 500 without a file leaves 4500, so a list that skipped the check on disk
  // would fail here.
  if (itens != size_t(Documentos - Documentos / 10)) state.SkipWithError("the list holds the wrong documents");
}
BENCHMARK(BM_ListaConsenso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while the QApplication is constructed, so the variable has to be
  // set before that; offscreen needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  registers::declareSchema(db::schema());
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  // Both benchmarks read this one catalogue through the connection registry and do not change it.
  // It must be built after the schemas are declared and before the run, and it is deleted while
  // the application object still exists.
  auto* catalogo = new Catalogo;
  benchsupport::ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  delete catalogo;
  return benchsupport::finish(reporter);
}

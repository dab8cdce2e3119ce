// The DANFE of an authorised NF-e of 50 goods lines on the embedded
// database, under 500 ms: its preparation (the staging emptied, the company
// and its letterhead loaded, the header with its access key's Code 128 and
// the lines staged by gravanfeA) and the rendering of the template danfe to
// PDF, under the staging lock.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/executaprocedure.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "company/schema.h"
#include "core/company_loader.h"
#include "fiscal/note_print_record.h"
#include "fiscal/procedures.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/db/staging_lock.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "registers/schema.h"
#include "support/scripted_dialogs.h"

namespace {

const QString Numero = QStringLiteral("000050");
const QString Cnpj = QStringLiteral("11222333000181");
// Holds Cnpj from its seventh digit and the note number 50 padded to nine digits, so these three
// constants change together.
const QString Chave = QStringLiteral("35240311222333000181550010000000501000000506");

// One company, one customer and one authorised note. It also sets process-wide state (connections,
// dialogs, procedures, current company, templates folder), so a single instance should live at a
// time.
struct Base {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;

  Base() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(), {QStringLiteral("mestre"), QStringLiteral("mestre1")});
    {
      db::Transaction tx(*d);
      // The name with an apostrophe is passed as a bound value, so it needs no quoting. cgc must
      // equal Cnpj, which carregaempresa() is given in the loop.
      d->execute(QStringLiteral("mestre1"), QStringLiteral("INSERT INTO EMPRESA (NOME, NATUREZA, cgc) VALUES (?, ?, ?)"),
                 {QStringLiteral("BRASA"), QStringLiteral("EXTINTORES D'ÁVILA"), Cnpj});
      d->execute(QStringLiteral("mestre1"),
                 QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE) VALUES (?, ?)"),
                 {QStringLiteral("00012"), QStringLiteral("ACME")});
      // The header, then its lines, then the authority's answer: no line is
      // added under an authorised note.
      d->execute(QStringLiteral("mestre1"),
                 QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, cnpj, [CODIGO DO CLIENTE], Transmitida) "
                                "VALUES (?, TRUE, ?, ?, FALSE)"),
                 {Numero, Cnpj, QStringLiteral("00012")});
      for (int i = 1; i <= 50; ++i)
        d->execute(
            QStringLiteral("mestre1"),
            QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], id, [CODIGO DO PRODUTO], [DESCRIÇÃO], NCM, cfop, "
                           "UN, QUANTIDADE, [VALOR UNITÁRIO], total, status, cnpj) "
                           "VALUES (?, ?, ?, ?, '84241000', '5102', 'PC', 2, 12.5, 25, TRUE, ?)"),
            {Numero, i, QStringLiteral("P%1").arg(i), QStringLiteral("EXTINTOR %1").arg(i), Cnpj});
      d->execute(QStringLiteral("mestre1"),
                 QStringLiteral("UPDATE NOTAS SET Transmitida = TRUE, autorizacao = ?, chaveacesso = ? "
                                "WHERE [NUMERO DA NOTA] = ?"),
                 {QStringLiteral("135240000000050"), Chave, Numero});
      tx.commit();
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}});
    ui::setDialogs(&dialogs);
    // Has to precede the loop, where procedures are called by name.
    fiscal::registerProcedures(db::procedures());
    common::empresa().cnpjempresa = Cnpj;
    common::empresa().numeroempresas = 1;
    // The templates are read from the source tree named at compile time, so that folder must be
    // present when the benchmark runs.
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
  }
  // Connections close before dir is removed, and the dialogs pointer is dropped before its object
  // goes.
  ~Base() {
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

void BM_DanfeDe50ItensEmPdf(benchmark::State& state) {
  Base b;
  // Finding the template stays out of the measured time, as does building the output path; each
  // iteration writes the same PDF file again.
  const QString modelo = report::findTemplate(QStringLiteral("danfe"), {report::installedTemplatesFolder()});
  const QString pdf = b.dir.filePath(QStringLiteral("danfe.pdf"));
  int paginas = 0;
  for (auto _ : state) {
    // Taken anew in every iteration and released at the end of its body, so emptying, staging,
    // rendering and writing happen under one hold.
    db::StagingLock trava(*db::connections().database());
    // Emptying comes first: rows staged by the iteration before would otherwise still be there
    // when the note is staged again.
    common::executaprocedure(common::chave::BNC1, QStringLiteral("EXCLUI_NOTA"));
    core::carregaempresa(Cnpj);
    // The same 3 goes to both helpers, one giving the procedure and the other its arguments, so
    // the two must be changed together.
    common::executaprocedure(common::chave::BNC, fiscal::procedimentodeimpressao(3, 1),
                             fiscal::argumentosdeimpressao(3, Numero, true, 1, Cnpj));
    auto r = report::Report::open(modelo);
    // The number is written out in both selections and has to follow Numero.
    r->setRecordSelection(QStringLiteral("{NOTAS FISCAIS.NUMERO NOTA} = '000050' and {NOTAS FISCAIS.status} = True"));
    r->setSecondSelection(QStringLiteral("{MOVIMENTOS_VENDAS.NUMERO NOTA} = '000050' and {MOVIMENTOS_VENDAS.status} = True"));
    const report::Document documento = r->render();
    paginas = int(documento.pages.size());
    report::writePdf(documento, pdf);
  }
  if (paginas < 1) state.SkipWithError("the DANFE has no page");
  // A run that showed any dialog counts as failed, with the last dialog's text as the error.
  if (!b.dialogs.shown().isEmpty()) state.SkipWithError(qPrintable(b.dialogs.shown().last().text));
}
BENCHMARK(BM_DanfeDe50ItensEmPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin when QApplication is built, so the variable is set before;
  // offscreen lets the rendering run with no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  registers::declareSchema(db::schema());
  company::declareSchema(db::schema());
  fiscal::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}

// The print of a series U note of 30 products and 20 services on the
// embedded database, under 500 ms: its preparation (the staging emptied,
// the company and its letterhead loaded, the header staged by gravanfeA,
// the approximate tax, the three print tables filled) and the rendering of
// the template nota to PDF, under the staging lock.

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

// Repeats the whole path from saved note to PDF file. Base stores one note in mestre1, with its
// company, client, products and services, and registers the fiscal procedures that the run calls
// by name. Each pass then empties the print staging, loads the company, stages header, tax and
// lines, and renders the template, all while holding the staging lock. The steps share the staging
// tables, so their order matters and a pass starts by clearing what the last one left.
const QString Numero = QStringLiteral("000050");
const QString Cnpj = QStringLiteral("11222333000181");

struct Base {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;

  Base() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(), {QStringLiteral("mestre"), QStringLiteral("mestre1")});
    {
      // The 53 rows are committed together. The inner block ends the transaction before the
      // database is handed to the connections.
      db::Transaction tx(*d);
      // The doubled quote is SQL's way to write one quote inside a string, so the stored text is
      // EXTINTORES D'ÁVILA. The cgc is the same value that carregaempresa receives in the loop.
      d->execute(QStringLiteral("mestre1"),
                 QStringLiteral("INSERT INTO EMPRESA (NOME, NATUREZA, cgc) VALUES ('BRASA', 'EXTINTORES D''ÁVILA', ?)"), {Cnpj});
      d->execute(QStringLiteral("mestre1"),
                 QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE) VALUES ('00012', 'ACME')"));
      // The header and its lines carry the same number, status FALSE and the same cnpj, and client
      // 00012 is the one inserted just above.
      d->execute(QStringLiteral("mestre1"),
                 QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, cnpj, [CODIGO DO CLIENTE]) VALUES (?, FALSE, ?, '00012')"),
                 {Numero, Cnpj});
      // Thirty product lines of 2 at 12.50, 25 each and 750 in all. The services that follow are
      // twenty of 1 at 40, 800 in all.
      for (int i = 1; i <= 30; ++i)
        d->execute(QStringLiteral("mestre1"),
                   QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], id, [CODIGO DO PRODUTO], [DESCRIÇÃO], ST, UN, "
                                  "QUANTIDADE, [VALOR UNITÁRIO], LOTE, [ALICOTA ICMS], status, cnpj, impncm, valoimpncm) "
                                  "VALUES (?, ?, ?, ?, '060', 'PC', 2, 12.5, 'L1', 18, FALSE, ?, 12, 3)"),
                   {Numero, i, QStringLiteral("P%1").arg(i), QStringLiteral("EXTINTOR %1").arg(i), Cnpj});
      for (int i = 1; i <= 20; ++i)
        d->execute(QStringLiteral("mestre1"),
                   QStringLiteral("INSERT INTO [MOVIMENTO VENDAS SERVICOS] ([NUMERO NOTA], id, [CODIGO DO PRODUTO], [DESCRIÇÃO], "
                                  "QUANTIDADE, [VALOR UNITÁRIO], status, cnpj) VALUES (?, ?, ?, ?, 1, 40, FALSE, ?)"),
                   {Numero, i, QStringLiteral("S%1").arg(i), QStringLiteral("RECARGA %1").arg(i), Cnpj});
      tx.commit();
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}});
    ui::setDialogs(&dialogs);
    // Has to happen before the first executaprocedure, which finds its procedure by name.
    fiscal::registerProcedures(db::procedures());
    common::empresa().cnpjempresa = Cnpj;
    common::empresa().numeroempresas = 1;
    // The macro must expand to a string literal, because it is joined to the folder name at
    // compile time. The templates are thus read from the source tree.
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
  }
  ~Base() {
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

void BM_PreparaEImprimeNotaDe30ProdutosE20Servicos(benchmark::State& state) {
  Base b;
  // The template is looked up once, outside the timing. Opening and reading it happens in each
  // pass.
  const QString modelo = report::findTemplate(QStringLiteral("nota"), {report::installedTemplatesFolder()});
  const QString pdf = b.dir.filePath(QStringLiteral("nota.pdf"));
  int linhas = 0;
  for (auto _ : state) {
    // A local of the loop body: the lock is held through staging and rendering and released at the
    // end of the pass. The report is declared later, so it is destroyed before the lock is let go.
    db::StagingLock trava(*db::connections().database());
    common::executaprocedure(common::chave::BNC1, QStringLiteral("EXCLUI_NOTA"));
    core::carregaempresa(Cnpj);
    common::executaprocedure(common::chave::BNC, fiscal::procedimentodeimpressao(1, 1),
                             fiscal::argumentosdeimpressao(1, Numero, true, 1, Cnpj));
    // There may be no tax to store. In that case the write is skipped and the pass goes on.
    if (const auto imposto = fiscal::impostoaproximado(common::bnc(), 1, Numero, {}))
      fiscal::gravaimpostoaproximado(common::bnc1(), Numero, *imposto);
    const fiscal::LinhasImpressas l = fiscal::gravalinhasimpressao(common::bnc(), common::bnc1(), 1, Numero, {});
    // 30 products and 20 services give the 50 that the check after the loop expects.
    linhas = l.produtos + l.servicos;
    auto r = report::Report::open(modelo);
    report::writePdf(r->render(), pdf);
  }
  if (linhas != 50) state.SkipWithError("the note's lines were not staged");
  if (!b.dialogs.shown().isEmpty()) state.SkipWithError(qPrintable(b.dialogs.shown().last().text));
}
// No iteration count is fixed, so the library chooses it and may call the function several times.
// Each call builds its own Base, outside the timed loop.
BENCHMARK(BM_PreparaEImprimeNotaDe30ProdutosE20Servicos)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  registers::declareSchema(db::schema());
  company::declareSchema(db::schema());
  fiscal::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}

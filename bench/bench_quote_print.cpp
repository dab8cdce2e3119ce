// Printing a quote of 200 lines on the embedded database: its staging (the
// clean-up, the staging procedure, the client's fax and the issuing
// company) and the rendering of its standard layout to PDF, under 300 ms;
// and the receipt coupon of a quote of 100 lines, staged afresh and drawn
// through the shell, under 300 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/executaprocedure.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "company/schema.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/db/staging_lock.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "registers/schema.h"
#include "sales/procedures.h"
#include "sales/quote_coupon.h"
#include "sales/quote_print_record.h"
#include "sales/schema.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_shell.h"

namespace {

// Made of the client 00012, the year 24 and the number 001. The benchmark relies on this layout
// when it takes the first five characters as the client, and the report's selection formula
// repeats the number as a literal.
const QString Orcamento = QStringLiteral("0001224001");

// Holds the database together with the scripted dialogs and shell that stand in for the real ones,
// so printing and messages are recorded and can be examined after the loop. Neither benchmark
// fixes its iterations, so the library may call it several times, each call building a new Base.
struct Base {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  ui::ScriptedShell shell;

  explicit Base(int linhas) {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre5"), QStringLiteral("SENHAS"),
                 QStringLiteral("ORCAMENTOS")});
    {
      db::Transaction tx(*d);
      d->execute(QStringLiteral("mestre1"),
                 QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, numero, posto) "
                                "VALUES ('00012', 'ACME', '10', ?)"),
                 {false});
      d->execute(QStringLiteral("mestre1"), QStringLiteral("INSERT INTO EMPRESA (NOME, cgc) VALUES ('BRASA', '11222333000181')"));
      d->execute(QStringLiteral("ORCAMENTOS"),
                 QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO, [NUMERO DO CLIENTE], ANO, NUMERO, "
                                "[Total do Orçamento]) VALUES (?, '00012', '24', '001', 2000)"),
                 {Orcamento});
      // Each line has its own code and description, so none can be merged with another as a
      // duplicate. NOVO is 'A', a value that the report's selection lets through, since it drops
      // only 'E'.
      for (int i = 0; i < linhas; ++i)
        d->execute(QStringLiteral("ORCAMENTOS"),
                   QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (ORCAMENTO, SERVICO, DESCRICAO, NOVO, UNITARIO, "
                                  "QUANTIDADE) VALUES (?, ?, ?, 'A', 10, 1)"),
                   {Orcamento, QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("RECARGA %1").arg(i)});
      tx.commit();
    }
    // Two keys, BNC6 and logevento, lead to the same catalog, mestre5.
    benchsupport::adoptWithKeys(
        std::move(d),
        {{"BNC", "mestre1"}, {"BNC1", "mestre"}, {"BNC6", "mestre5"}, {"BNC7", "ORCAMENTOS"}, {"logevento", "mestre5"}});
    // The globals receive plain pointers to members of this object, so they are valid only while
    // it lives; the destructor sets them back to null.
    ui::setDialogs(&dialogs);
    ui::setShell(&shell);
    // The staging is called by its name, EXPORTAORCAMENTO, so the procedures have to be registered
    // before the first print.
    sales::registerProcedures(db::procedures());
    common::empresa().cnpjempresa = QStringLiteral("11222333000181");
    security::direitos().podeimprimir = true;
    // TARVENDO_SOURCE_DIR must be defined by the build as a string literal, because it is joined
    // to "/templates" at compile time.
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
  }
  ~Base() {
    // The connections are closed while the dialogs, the shell and the folder still exist; the
    // pointers are then cleared before those members are destroyed.
    db::connections().closeAll();
    ui::setShell(nullptr);
    ui::setDialogs(nullptr);
  }
};

void BM_EstagiaERenderizaOrcamentoDe200Linhas(benchmark::State& state) {
  Base b(200);
  // The template is located once, outside the timing; opening it is repeated in every pass and
  // does count.
  const QString modelo = report::findTemplate(QStringLiteral("NOVAVULS"), {report::installedTemplatesFolder()});
  const QString pdf = b.dir.filePath(QStringLiteral("orcamento.pdf"));
  int paginas = 0;
  for (auto _ : state) {
    // Held from the clean-up to the end of the pass, so the staged rows stay under the lock until
    // the PDF is written. It is released at the end of each pass and taken again in the next.
    db::StagingLock trava(*db::connections().database());
    // The order matters: old rows are cleared first, then the quote is staged, then the fax and
    // the company are added, and only then does the report read the result.
    sales::limpaimpressao(common::bnc1(), Orcamento, QDateTime::currentDateTime());
    common::executaprocedure(common::chave::BNC7, QStringLiteral("EXPORTAORCAMENTO"), {Orcamento});
    sales::gravafaxcliente(common::bnc(), common::bnc1(), Orcamento.left(5));
    sales::gravaempresaimpressao(common::bnc(), common::bnc1(), 1, Orcamento);
    auto r = report::Report::open(modelo);
    r->setRecordSelection(QStringLiteral("{NOVA AVULSOS.NOVO} <> 'E' and {NOVA AVULSOS.ORCAMENTO} = '0001224001'"));
    const auto doc = r->render();
    report::writePdf(doc, pdf);
    paginas = int(doc.pages.size());
  }
  // 200 lines do not fit on one page, so fewer than two pages means that lines were lost on the
  // way to the report.
  if (paginas < 2) state.SkipWithError("the quote was not rendered whole");
  // Any message raised while printing counts as a failure, and the last one becomes the error
  // text.
  if (!b.dialogs.shown().isEmpty()) state.SkipWithError(qPrintable(b.dialogs.shown().last().text));
}
BENCHMARK(BM_EstagiaERenderizaOrcamentoDe200Linhas)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CupomDe100Linhas(benchmark::State& state) {
  Base b(100);
  for (auto _ : state) sales::imprimecupom(Orcamento, QStringLiteral("Termica"));
  // The test for an empty list comes first because last() needs at least one element. Each quote
  // line prints one "Desc:" line, so the coupon must hold exactly 100 of them.
  if (b.shell.printed().isEmpty() || b.shell.printed().last().lines.filter(QStringLiteral("Desc:")).size() != 100)
    state.SkipWithError("the coupon did not hold the quote's lines");
  if (!b.dialogs.shown().isEmpty()) state.SkipWithError(qPrintable(b.dialogs.shown().last().text));
}
BENCHMARK(BM_CupomDe100Linhas)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Base installs tables from five modules, so all five must add theirs to the shared schema
  // before the benchmarks run.
  registers::declareSchema(db::schema());
  sales::declareSchema(db::schema());
  security::declareSchema(db::schema());
  finance::declareSchema(db::schema());
  company::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}

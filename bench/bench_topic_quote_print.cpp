// Printing a topic quote of 200 lines under 20 topics, embedded and on
// PostgreSQL: the staging of the client, header (its texts turned to HTML),
// topics, lines and salesman, and the rendering of the standard format to
// PDF with its header and footer texts formatted, under 300 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include "bench_server.h"
#include "common/executaprocedure.h"
#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/db/staging_lock.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "sales/avulsos2/avulsos2_rtf.h"
#include "support/scripted_dialogs.h"
#include "wiring/wiring.h"

namespace {

// The key that ties the header, topics and lines together and that the staging procedures are
// given; a row under another number would not belong to the printed quote.
const QString Orcamento = QStringLiteral("0001225001");

// Builds a text with a plain beginning and a bold end and returns it as RTF, so the conversion of
// the header and footer has a change of format to deal with, not just bare text.
QString texto(const QString& comeco) {
  QTextDocument d;
  QTextCursor c(&d);
  c.insertText(comeco);
  QTextCharFormat negrito;
  negrito.setFontWeight(QFont::Bold);
  c.insertText(QStringLiteral(" CONDICOES ESPECIAIS"), negrito);
  return sales::textortf(d);
}

void estagiaerenderiza(benchmark::State& state, db::Backend backend) {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
  db::install(*d, db::schema(), {QStringLiteral("mestre1"), QStringLiteral("mestre2"), QStringLiteral("ORCAMENTOS")});
  {
    // One transaction for the whole quote, closed with this block before the database is handed
    // over below.
    db::Transaction tx(*d);
    d->execute(
        QStringLiteral("mestre1"),
        QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, posto) VALUES ('00012', 'ACME', ?)"),
        {false});
    d->execute(QStringLiteral("mestre1"),
               QStringLiteral("INSERT INTO VENDEDOR ([CODIGO DO VENDEDOR], VENDEDOR) VALUES ('00003', 'CARLOS')"));
    d->execute(QStringLiteral("ORCAMENTOS"),
               QStringLiteral("INSERT INTO [orcamentos topicos] (ORCAMENTO, [NUMERO DO CLIENTE], vendedor, cabecalho, rodape) "
                              "VALUES (?, '00012', '00003', ?, ?)"),
               {Orcamento, texto(QStringLiteral("Prezados, segue a proposta")), texto(QStringLiteral("Validade"))});
    for (int t = 1; t <= 20; ++t)
      d->execute(QStringLiteral("ORCAMENTOS"),
                 QStringLiteral("INSERT INTO [EQUIPAMENTOS POR ORCAMENTO] ([NUMERO ORCAMENTO], [NUMERO ITEM], "
                                "[DESCRICAO DO TOPICO]) VALUES (?, ?, ?)"),
                 {Orcamento, t, QStringLiteral("TOPICO %1").arg(t)});
    for (int i = 0; i < 200; ++i)
      d->execute(
          QStringLiteral("ORCAMENTOS"),
          QStringLiteral("INSERT INTO [produtos topicos] (ORCAMENTO, [NUMERO ITEM], SERVICO, DESCRICAO, UNITARIO, "
                         "QUANTIDADE) VALUES (?, ?, ?, ?, 10, 1)"),
          {Orcamento, i / 10 + 1, QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("RECARGA %1").arg(i)});
    tx.commit();
  }
  benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC3", "mestre2"}, {"BNC7", "ORCAMENTOS"}});
  // Messages are collected here instead of waiting for an answer on a screen; the check after the
  // loop reads them.
  ui::setDialogs(&dialogs);
  // The loop calls the procedures by name, so they must be registered before it.
  wiring::registerProcedures(db::procedures());
  report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
  const QString modelo = report::findTemplate(QStringLiteral("NOVOORC1"), {report::installedTemplatesFolder()});
  const QString pdf = dir.filePath(QStringLiteral("topico.pdf"));
  int paginas = 0;
  for (auto _ : state) {
    // Held from the first staging call until the PDF is written, and released at the end of each
    // pass, so the staged rows cannot be replaced by another holder of the lock before they are
    // rendered.
    db::StagingLock trava(*db::connections().database());
    // The client and the salesman are staged through BNC, the quote's own parts through BNC7,
    // where the quotes are kept. All of it must be done before the report is rendered.
    common::executaprocedure(common::chave::BNC, QStringLiteral("EXPORTA_CLIENTE_MESTRE2"), {QStringLiteral("00012")});
    for (const char* p : {"mandorcamento", "ENVORCTOPICOS", "MANDAEQUIP"})
      common::executaprocedure(common::chave::BNC7, QString::fromLatin1(p), {Orcamento});
    common::executaprocedure(common::chave::BNC, QStringLiteral("MOVE_VENDEDORES_DE_ORC"), {QStringLiteral("00003")});
    auto r = report::Report::open(modelo);
    // The value is itself a formula, so the text needs its own single quotes inside the string.
    r->setFormula(QStringLiteral("empresa"), QStringLiteral("'BRASA'"));
    const auto doc = r->render();
    report::writePdf(doc, pdf);
    paginas = int(doc.pages.size());
  }
  // 200 lines do not fit on one page, so a single page means that lines are absent.
  if (paginas < 2) state.SkipWithError("the quote was not rendered whole");
  if (!dialogs.shown().isEmpty()) state.SkipWithError(qPrintable(dialogs.shown().last().text));
  // Closed while the temporary folder still exists, since `dir` is removed when the function
  // returns.
  db::connections().closeAll();
  // `dialogs` is local: left installed, the pointer would dangle when the next backend runs.
  ui::setDialogs(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  // Qt reads the variable when the application is constructed, so it must be set first; the
  // offscreen platform needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  wiring::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_EstagiaERenderizaTopicoDe200Linhas", estagiaerenderiza);
  return benchsupport::runBenchmarks();
}

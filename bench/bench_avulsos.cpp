// The quote form on the embedded database beside 20,000 materials: its
// opening (the year and number lists, the carriers, the conditions, the
// observation grids; under 400 ms), and a whole quote number typed and left
// on a quote of 200 lines (the client, the header, the observations, the
// line count, the approval record and the notes; under 150 ms).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include "bench_server.h"
#include "company/schema.h"
#include "finance/schema.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "sales/avulsos/avulsos.h"
#include "sales/forms.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/scripted_dialogs.h"
#include "workshop/schema.h"

namespace {

constexpr int Materiais = 20000;
constexpr int Linhas = 200;
// Client 00012, year 24 and number 001 run together. The client row and the header seeded in Base
// hold the same three parts, so they must change along with this value.
const QString Orcamento = QStringLiteral("0001224001");

// Sets up the database, the scripted dialogs, the logged user and the form registry that the quote
// form works with. These are reached through globals, so two instances must not be alive together.
struct Base {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;

  Base() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre3"), QStringLiteral("mestre5"),
                 QStringLiteral("SENHAS"), QStringLiteral("EMAILS"), QStringLiteral("ORCAMENTOS")});
    {
      // The rows are written straight through d, naming the schema in each call, because the
      // connection keys are not set up yet. The enclosing block ends the transaction before d is
      // moved away below.
      db::Transaction tx(*d);
      for (int i = 0; i < Materiais; ++i)
        d->execute(QStringLiteral("mestre1"),
                   QStringLiteral(
                       "INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], [PRODUTO E PECAS], [VALOR UNITARIO]) VALUES (?, ?, 12.5)"),
                   {QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("EXTINTOR %1").arg(i)});
      d->execute(
          QStringLiteral("mestre1"),
          QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, ULTIMOano, [ULTIMO ORÇAMENTO]) "
                         "VALUES ('00012', 'ACME', '24', '001')"));
      d->execute(
          QStringLiteral("ORCAMENTOS"),
          QStringLiteral(
              "INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO, [NUMERO DO CLIENTE], ANO, NUMERO) VALUES (?, '00012', '24', '001')"),
          {Orcamento});
      // The service codes run from 00000 to 00199 and match the first 200 materials inserted
      // above, so each line of the quote names a material that exists.
      for (int i = 0; i < Linhas; ++i)
        d->execute(
            QStringLiteral("ORCAMENTOS"),
            QStringLiteral(
                "INSERT INTO [XPRODUTOS ORC AVULSO] (ORCAMENTO, SERVICO, NOVO, UNITARIO, QUANTIDADE) VALUES (?, ?, 'A', 10, 1)"),
            {Orcamento, QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))});
      tx.commit();
    }
    // Gives each of the seven schemas installed above one key. After the move d is empty, so later
    // access goes through db::connections().
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"},
                                               {"BNC1", "mestre"},
                                               {"BNC4", "mestre3"},
                                               {"BNC7", "ORCAMENTOS"},
                                               {"logevento", "mestre5"},
                                               {"BANCSENHA", "SENHAS"},
                                               {"BANCMAIL", "EMAILS"}});
    ui::setDialogs(&dialogs);
    security::usuario().usuariologado = QStringLiteral("ANA");
    sales::registerForms(ui::forms());
  }
  ~Base() {
    // The forms go first, while the connections and dialogs they may use are still there. The
    // dialogs pointer is reset last, before the dialogs member itself is destroyed.
    ui::forms().clear();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

void BM_AbreOrcamentos(benchmark::State& state) {
  Base b;
  for (auto _ : state) {
    ui::FormBase* f = ui::forms().get(QStringLiteral("avulsos"));
    if (!f) state.SkipWithError("the form did not open");
    // Unloading makes the next get open the form from nothing instead of handing back the one
    // already open. It is kept off the clock, so that only the opening counts.
    state.PauseTiming();
    ui::forms().unload(QStringLiteral("avulsos"));
    state.ResumeTiming();
  }
  // A message box during the run means the form did not open cleanly, so the text of the last one
  // becomes the benchmark's error.
  if (!b.dialogs.shown().isEmpty()) state.SkipWithError(qPrintable(b.dialogs.shown().last().text));
}
BENCHMARK(BM_AbreOrcamentos)->Unit(benchmark::kMillisecond)->UseRealTime();

// The form is opened once before the loop, so the time covers the loading of the quote without the
// opening. The cast relies on "avulsos" being registered as sales::avulsos.
void BM_CarregaOrcamentoDe200Linhas(benchmark::State& state) {
  Base b;
  auto* f = static_cast<sales::avulsos*>(ui::forms().get(QStringLiteral("avulsos")));
  for (auto _ : state) {
    f->t[0]->setText(Orcamento);
    // Setting the text from code does not move the focus, so the handler for leaving the field is
    // called directly, and only after the number is in place.
    f->t_LostFocus(0);
  }
  if (!b.dialogs.shown().isEmpty()) state.SkipWithError(qPrintable(b.dialogs.shown().last().text));
  // Number 001 is the tail of Orcamento; finding it selected shows that the handler really reached
  // the quote. One check after the loop is enough, since each pass loads the same number.
  if (f->numeroselecionado() != QStringLiteral("001")) state.SkipWithError("the quote was not loaded");
}
BENCHMARK(BM_CarregaOrcamentoDe200Linhas)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin when the application object is constructed, so this must come
  // first for the widgets to run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  registers::declareSchema(db::schema());
  sales::declareSchema(db::schema());
  security::declareSchema(db::schema());
  workshop::declareSchema(db::schema());
  finance::declareSchema(db::schema());
  fiscal::declareSchema(db::schema());
  // The quote's general conditions.
  company::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}

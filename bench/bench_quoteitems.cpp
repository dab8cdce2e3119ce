// The quote form's lines on the embedded database: a code looked up among
// 100,000 products and 100,000 rows of the client's list (under 5 ms); a
// line saved and the grid refreshed on a quote of 300 lines among
// 1,000,000 quote lines (under 50 ms); the recount of that quote (under
// 10 ms).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "bench_server.h"
#include "common/shared.h"
#include "company/schema.h"
#include "finance/schema.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "purchasing/schema.h"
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

constexpr int Produtos = 100000;
constexpr int Lista = 100000;
constexpr int Linhas = 1000000;
constexpr int LinhasDoOrcamento = 300;
const QString Orcamento = QStringLiteral("0001224001");

// Pads to at least five digits, so 7 becomes "00007"; every number below 100,000 fits, which
// covers all the callers.
QString codigo(int i) { return QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')); }

// Opens the real quote form on a filled database and leaves it showing the quote, so that the
// benchmarks can work its fields and handlers directly.
struct Base {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  sales::avulsos* f = nullptr;

  Base() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre3"), QStringLiteral("mestre5"),
                 QStringLiteral("SENHAS"), QStringLiteral("EMAILS"), QStringLiteral("ORCAMENTOS")});
    {
      // One transaction covers the 1.2 million inserts; committing them one by one would make the
      // filling far slower.
      db::Transaction tx(*d);
      for (int i = 0; i < Produtos; ++i)
        d->execute(QStringLiteral("mestre1"),
                   QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], [PRODUTO E PECAS], [VALOR UNITARIO], "
                                  "[PODE DAR DESCONTO]) VALUES (?, ?, 12.5, TRUE)"),
                   {codigo(i), QStringLiteral("EXTINTOR %1").arg(i)});
      // Client i % 1000 gets 100 rows, one in each block of a thousand item codes. Row 12345 is of
      // client 00345 and item 12026: 12000 for the block plus 12345 % 97 = 26.
      for (int i = 0; i < Lista; ++i)
        d->execute(QStringLiteral("mestre1"),
                   QStringLiteral("INSERT INTO LISTA ([CODIGO CLIENTE], ITEM, DESCRICAO, PRECO) VALUES (?, ?, 'DA LISTA', 10)"),
                   {codigo(i % 1000), codigo(i / 1000 * 1000 + i % 97)});
      d->execute(
          QStringLiteral("mestre1"),
          QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, ULTIMOano, [ULTIMO ORÇAMENTO]) "
                         "VALUES ('00012', 'ACME', '24', '001')"));
      d->execute(QStringLiteral("ORCAMENTOS"),
                 QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO, [NUMERO DO CLIENTE], ANO, NUMERO, topicos) "
                                "VALUES (?, '00012', '24', '001', 0)"),
                 {Orcamento});
      // The first 300 rows belong to the measured quote. The others are grouped by 300 under
      // numbers from 1000000001 up, which begin with 1 and so never equal Orcamento.
      for (int i = 0; i < Linhas; ++i)
        d->execute(QStringLiteral("ORCAMENTOS"),
                   QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (ORCAMENTO, SERVICO, DESCRICAO, NOVO, UNITARIO, ORIGINAL, "
                                  "QUANTIDADE) VALUES (?, ?, 'LINHA', 'A', 10, 12, 1)"),
                   {i < LinhasDoOrcamento ? Orcamento : QStringLiteral("%1").arg(1000000000 + i / 300), codigo(i % 100000)});
      tx.commit();
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"},
                                               {"BNC1", "mestre"},
                                               {"BNC4", "mestre3"},
                                               {"BNC7", "ORCAMENTOS"},
                                               {"logevento", "mestre5"},
                                               {"BANCSENHA", "SENHAS"},
                                               {"BANCMAIL", "EMAILS"}});
    // Dialogs, user, rights and connections are all in place before the form is fetched, so it
    // finds them when it is created and when it loads the quote.
    ui::setDialogs(&dialogs);
    security::usuario().usuariologado = QStringLiteral("ANA");
    security::usuario().bloqueioaplicativos = true;
    security::direitos().podegravar = true;
    sales::registerForms(ui::forms());
    // The cast is unchecked and relies on "avulsos" being registered as this class. The pointer
    // serves until the destructor clears the registry.
    f = static_cast<sales::avulsos*>(ui::forms().get(QStringLiteral("avulsos")));
    f->t[0]->setText(Orcamento);
    // Handlers are called directly, since no focus moves without a user; leaving the first box
    // after typing the number is what opens the quote.
    f->t_LostFocus(0);
    // Granted again once the quote is open, so the benchmarks run with it set whatever the form
    // did to the shared rights in between.
    security::direitos().podegravar = true;
  }
  ~Base() {
    // The form goes first, because its data controls work on the connections closed next; the
    // dialogs stay available until both are gone.
    ui::forms().clear();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
  void erros(benchmark::State& state) const {
    // The messages are kept for the life of the shared Base, so one shown in an earlier benchmark,
    // or while the form was opened, also fails the later ones.
    if (!dialogs.shown().isEmpty()) state.SkipWithError(qPrintable(dialogs.shown().last().text));
  }
};

// One base for every benchmark: it takes a while to fill.
Base& base() {
  // Built on the first call. Every benchmark calls base() before its loop, so the long filling is
  // never timed.
  static std::unique_ptr<Base> b = std::make_unique<Base>();
  return *b;
}

void BM_ProcuraCodigo(benchmark::State& state) {
  Base& b = base();
  int i = 0;
  for (auto _ : state) {
    // 7919 shares no factor with 100,000, so the codes jump about the table and all come up before
    // one repeats: 00000, 07919, 15838 and so on. This keeps a lookup from gaining by the nearness
    // of the one before.
    b.f->t1[0]->setText(codigo(i++ * 7919 % Produtos));
    b.f->t1_LostFocus(0);
  }
  b.erros(state);
}
BENCHMARK(BM_ProcuraCodigo)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SalvaLinha(benchmark::State& state) {
  Base& b = base();
  static int i = 0;  // a new line each time, across the benchmark's runs
  for (auto _ : state) {
    // The boxes are filled again in each pass, so every save starts from the same entries apart
    // from the numbered description. The save itself is set off by M_LostFocus(1), after all of
    // them are in place.
    b.f->t1[0]->setText(QStringLiteral("00500"));
    b.f->t1[1]->setText(QStringLiteral("2"));
    b.f->t1[2]->setText(QStringLiteral("EXTINTOR NOVO %1").arg(i++));
    b.f->M[4]->setText(QStringLiteral("50"));
    b.f->M[0]->setText(QStringLiteral("50"));
    b.f->M_LostFocus(1);
  }
  b.erros(state);
  // The quote grows with every saved line, so the check is a lower bound: the grid must hold at
  // least the 300 it began with.
  if (b.f->orcam1->recordset().count() < LinhasDoOrcamento) state.SkipWithError("the lines were not shown");
}
BENCHMARK(BM_SalvaLinha)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Recontagem(benchmark::State& state) {
  Base& b = base();
  for (auto _ : state) {
    // Set before every tick, so the handler always starts from stage 2 whatever the previous tick
    // left there.
    common::shared().etapa = 2;
    b.f->Timer1_Timer();
  }
  b.erros(state);
  // The quote has at least 300 lines with a price, so a total still reading "0" means that the
  // tick did not recount.
  if (b.f->TOTAL->text() == QLatin1String("0")) state.SkipWithError("nothing was counted");
}
BENCHMARK(BM_Recontagem)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The schemas have to be complete before the run, since the shared Base is created inside the
  // first benchmark and installs them then.
  registers::declareSchema(db::schema());
  sales::declareSchema(db::schema());
  security::declareSchema(db::schema());
  workshop::declareSchema(db::schema());
  finance::declareSchema(db::schema());
  fiscal::declareSchema(db::schema());
  purchasing::declareSchema(db::schema());
  company::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}

// The topic quote form on the embedded database, among 1,000,000 topic
// quote lines: loading a quote of 50 topics and 2,000 lines (under
// 100 ms); storing a line under one of its topics (under 50 ms); the
// totals update of a quote of 500 lines (under 20 ms); saving the quote
// (under 50 ms).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <memory>

#include "bench_server.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/installer.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/forms.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/scripted_dialogs.h"
#include "workshop/schema.h"

namespace {

// The total includes the lines of the two quotes opened below; the rest belong to quotes of up to
// 2,000 lines.
constexpr int Linhas = 1000000;
constexpr int Topicos = 50;
constexpr int LinhasDoOrcamento = 2000;
constexpr int LinhasDoSegundo = 500;
const QString Orcamento = QStringLiteral("0001224001");
const QString Segundo = QStringLiteral("0001224002");

// Pads to five digits: 7 becomes 00007.
QString codigo(int i) { return QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')); }

struct Base {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  sales::avulsos2* f = nullptr;

  Base() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre3"), QStringLiteral("mestre5"),
                 QStringLiteral("SENHAS"), QStringLiteral("EMAILS"), QStringLiteral("ORCAMENTOS")});
    {
      db::Transaction tx(*d);
      d->execute(QStringLiteral("mestre1"),
                 QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, [TELEFONE 1], "
                                "ULTIMOanotopico, topico) VALUES ('00012', 'ACME', '5555', '24', '002')"));
      // The quotes' headers, the two opened and those of the other lines.
      const QString cabecalho =
          QStringLiteral("INSERT INTO [orcamentos topicos] (ORCAMENTO, [NUMERO DO CLIENTE]) VALUES (?, '00012')");
      for (const QString& k : {Orcamento, Segundo}) d->execute(QStringLiteral("ORCAMENTOS"), cabecalho, {k});
      // One header for each remaining quote, with the same numbering as the lines below: q runs
      // from 2500 / 2000 = 1 to 999999 / 2000 = 499, giving 1000000001 to 1000000499. Changing the
      // 2000 in one place only would leave lines without a header.
      for (int q = (LinhasDoOrcamento + LinhasDoSegundo) / 2000; q <= (Linhas - 1) / 2000; ++q)
        d->execute(QStringLiteral("ORCAMENTOS"), cabecalho, {QStringLiteral("%1").arg(1000000000 + q)});
      for (const QString& k : {Orcamento, Segundo})
        for (int t = 1; t <= Topicos; ++t)
          d->execute(QStringLiteral("ORCAMENTOS"),
                     QStringLiteral("INSERT INTO [EQUIPAMENTOS POR ORCAMENTO] ([NUMERO ORCAMENTO], [NUMERO ITEM], "
                                    "[DESCRICAO DO TOPICO], CLIENTE) VALUES (?, ?, 'TOPICO', '00012')"),
                     {k, t});
      for (int i = 0; i < Linhas; ++i) {
        const QString k = i < LinhasDoOrcamento                     ? Orcamento
                          : i < LinhasDoOrcamento + LinhasDoSegundo ? Segundo
                                                                    : QStringLiteral("%1").arg(1000000000 + i / 2000);
        // i % 50 + 1 spreads the lines over topics 1 to 50, 40 in each topic of the first quote
        // and 10 in each of the second. The unit price of 10 and quantity of 1 are what BM_Totais
        // bases its expected total on.
        d->execute(QStringLiteral("ORCAMENTOS"),
                   QStringLiteral("INSERT INTO [produtos topicos] (ORCAMENTO, [NUMERO ITEM], SERVICO, DESCRICAO, NOVO, "
                                  "UNITARIO, ORIGINAL, QUANTIDADE, custo) VALUES (?, ?, ?, ?, 'A', 10, 12, 1, 4)"),
                   {k, i % Topicos + 1, codigo(i % 100), QStringLiteral("LINHA %1").arg(i)});
      }
      tx.commit();
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"},
                                               {"BNC1", "mestre"},
                                               {"BNC4", "mestre3"},
                                               {"BNC7", "ORCAMENTOS"},
                                               {"logevento", "mestre5"},
                                               {"BANCSENHA", "SENHAS"},
                                               {"BANCMAIL", "EMAILS"}});
    // The dialogs, the user and the connections are in place before the form is created, so that
    // whatever it does on opening finds them.
    ui::setDialogs(&dialogs);
    security::usuario().usuariologado = QStringLiteral("ANA");
    sales::registerForms(ui::forms());
    f = static_cast<sales::avulsos2*>(ui::forms().get(QStringLiteral("avulsos2")));
    security::direitos().podegravar = true;
  }
  // The forms go first, while the connections their record sets use are still open. `f` belongs to
  // the form registry and is not deleted here. The dialogs are uninstalled before the member they
  // point to is destroyed.
  ~Base() {
    ui::forms().clear();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
  // Calls the handler directly after typing the number, as leaving the box would, since no event
  // loop runs here.
  void abre(const QString& k) {
    f->t[0]->setText(k);
    f->t_LostFocus(0);
  }
  // The dialogs are shared by the benchmarks and not cleared here, so a message from an earlier
  // benchmark also marks the later ones as failed.
  void erros(benchmark::State& state) const {
    if (!dialogs.shown().isEmpty()) state.SkipWithError(qPrintable(dialogs.shown().last().text));
  }
};

// One base for every benchmark: it takes a while to fill.
Base& base() {
  // Built on the first call, hence after main has created the application and declared the
  // schemas; a plain global would be built before both. The benchmarks call it ahead of their
  // loops, so the filling is not timed.
  static std::unique_ptr<Base> b = std::make_unique<Base>();
  return *b;
}

void BM_CarregaOrcamento(benchmark::State& state) {
  Base& b = base();
  for (auto _ : state) b.abre(Orcamento);
  b.erros(state);
  // At least 2,000 lines rather than exactly that many, because BM_GravaItem adds lines to this
  // same quote. Topics are not added, so their count must match.
  if (b.f->orcam1->recordset().count() < LinhasDoOrcamento || b.f->data1->recordset().count() != Topicos)
    state.SkipWithError("the quote was not shown");
}
BENCHMARK(BM_CarregaOrcamento)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GravaItem(benchmark::State& state) {
  Base& b = base();
  b.abre(Orcamento);
  b.f->topicoatual = 7;
  static int i = 0;  // a new line each time, across the benchmark's runs
  for (auto _ : state) {
    // The boxes are filled before m_LostFocus(1), the call that stores the line, and again in each
    // pass, so no pass depends on what the one before left in them.
    b.f->t1[0]->setText(QStringLiteral("10001"));
    b.f->t1[2]->setText(QStringLiteral("RECARGA %1").arg(i++));
    b.f->m[7]->setText(QStringLiteral("2"));
    b.f->m[4]->setText(QStringLiteral("50"));
    b.f->m[0]->setText(QStringLiteral("50"));
    b.f->m_LostFocus(1);
  }
  b.erros(state);
  if (b.f->orcam1->recordset().count() == 0) state.SkipWithError("the lines were not shown");
}
BENCHMARK(BM_GravaItem)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Totais(benchmark::State& state) {
  Base& b = base();
  // The second quote, not the first: BM_GravaItem adds lines to the first, which would change the
  // total checked below.
  b.abre(Segundo);
  for (auto _ : state) {
    // Set again before each tick, so each pass starts from the same step whatever the tick leaves
    // behind. The timer's handler is called directly and its interval is not part of the time.
    common::shared().etapa = 2;
    b.f->Timer1_Timer();
  }
  b.erros(state);
  // 500 lines of 1 x 10 make 5,000. The original price of 12 would give 6,000 and the cost of 4
  // would give 2,000, so summing the wrong column is caught. Compared as money, not as text, so
  // the way the total is written does not matter.
  if (db::Money::parseLocal(b.f->TOTAL->text()) != db::Money::fromUnits(5000)) state.SkipWithError("the total is wrong");
}
BENCHMARK(BM_Totais)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Salva(benchmark::State& state) {
  Base& b = base();
  b.abre(Segundo);
  // The quote is loaded once, outside the time, and the same one is saved in each pass.
  for (auto _ : state) b.f->salvartudo();
  b.erros(state);
}
BENCHMARK(BM_Salva)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The schemas must be declared before the first call of base(), which installs them.
  registers::declareSchema(db::schema());
  sales::declareSchema(db::schema());
  security::declareSchema(db::schema());
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}

// The counter sale on the embedded database: writing a line with its
// header and the sale's total among 100,000 stored lines (under 30 ms),
// and opening the form beside 100,000 clients (under 200 ms).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "company/schema.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "sales/balcao/balcao.h"
#include "sales/counter_sale_record.h"
#include "sales/forms.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/scripted_dialogs.h"
#include "workshop/schema.h"

namespace {

constexpr int Linhas = 100000;
// The codes are padded to five digits, and 100,000 clients use up 00000 to 99999. Padding does not
// cut longer numbers, so a larger count would bring in six-digit codes.
constexpr int Clientes = 100000;

// Prepares the database, user and dialogs for both benchmarks, while each one adds its own bulk
// rows. caixa holds the till that the sale header names.
struct Catalogos {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  QString caixa;

  Catalogos() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre2"), QStringLiteral("mestre3"),
                 QStringLiteral("mestre5"), QStringLiteral("SENHAS")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"},
                                               {"BNC1", "mestre"},
                                               {"BNC3", "mestre2"},
                                               {"BNC4", "mestre3"},
                                               {"logevento", "mestre5"},
                                               {"BANCSENHA", "SENHAS"}});
    dialogs.setStrict(false);
    ui::setDialogs(&dialogs);
    security::usuario().usuariologado = QStringLiteral("ANA");
    // The generated code comes back from the insert itself and is joined to the description, so
    // code 1 would give "1-LOJA". It needs the BNC key, hence its place after adoptWithKeys.
    caixa = bnc().scalar(QStringLiteral("INSERT INTO caixas (Descricao) VALUES ('LOJA') RETURNING codigo")).toString() +
            QStringLiteral("-LOJA");
  }
  ~Catalogos() {
    // Forms are dropped while their connections are still open, and the dialogs are detached
    // before the member they point to is destroyed.
    ui::forms().clear();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
  const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
};

void BM_LinhaETotal(benchmark::State& state) {
  Catalogos c;
  {
    db::Transaction tx(c.bnc().database());
    // Ten lines go to each sale code from 100 to 10099: i = 12345 gives sale 1334 and service
    // 00005. They are the stored bulk beside which the measured sale is written.
    for (int i = 0; i < Linhas; ++i)
      c.bnc().execute(QStringLiteral("INSERT INTO [BALCAO MOVIMENTOS] ([CODIGO DA VENDA], SERVICO, Descricao, Quantidade, "
                                     "Unitario, Desconto, BAIXADO) VALUES (?, ?, 'ITEM', 2, 10.5, 0, TRUE)"),
                      {i / 10 + 100, QStringLiteral("%1").arg(i % 10, 5, 10, QLatin1Char('0'))});
    tx.commit();
  }
  sales::CabecalhoVenda cab;
  cab.cliente = QStringLiteral("JOSE");
  cab.caixa = c.caixa;
  // The sale is created once, outside the timing, by passing 0 for its code. The code returned is
  // passed back in the loop, so the passes write to this same sale.
  const qint64 venda = sales::gravavenda(c.bnc(), 0, cab, QDate(2026, 12, 21), true).codigo;
  int n = 0;
  for (auto _ : state) {
    // The service code cycles through 00000 to 00049, so from the 51st pass on the sale receives a
    // service it has had before.
    sales::LinhaVenda l;
    l.servico = QStringLiteral("%1").arg(n++ % 50, 5, 10, QLatin1Char('0'));
    l.descricao = QStringLiteral("ITEM");
    l.quantidade = QStringLiteral("3");
    l.unitario = db::Money::fromUnits(10);
    // The timed step follows the order header, line, total, so that the total is read after the
    // new line has been written.
    sales::gravavenda(c.bnc(), venda, cab, QDate(2026, 12, 21), true);
    sales::gravalinha(c.bnc(), venda, l, true, true);
    benchmark::DoNotOptimize(sales::totalvenda(c.bnc(), venda));
  }
  // A zero total would mean that the lines did not reach the sale and that the times measured
  // nothing useful. The check stands outside the loop to stay out of the timing.
  if (sales::totalvenda(c.bnc(), venda) == db::Money()) state.SkipWithError("the sale has no total");
}
BENCHMARK(BM_LinhaETotal)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AbreBalcao(benchmark::State& state) {
  Catalogos c;
  {
    db::Transaction tx(c.bnc().database());
    for (int i = 0; i < Clientes; ++i)
      c.bnc().execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE) VALUES (?, ?)"),
                      {QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("CLIENTE %1").arg(i)});
    tx.commit();
  }
  // The forms are registered here and not in the fixture, because the line benchmark works on the
  // records without a form.
  sales::registerForms(ui::forms());
  for (auto _ : state) {
    ui::forms().show(QStringLiteral("balcao"));
    state.PauseTiming();
    // Drops the form with the clock stopped, so the next show has to build it again and the
    // closing is not counted.
    ui::forms().unload(QStringLiteral("balcao"));
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AbreBalcao)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Must precede the QApplication below, which reads the variable as it starts; the balcao form
  // then opens without a screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  db::Schema& s = db::schema();
  registers::declareSchema(s);
  company::declareSchema(s);
  security::declareSchema(s);
  finance::declareSchema(s);
  workshop::declareSchema(s);
  sales::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}

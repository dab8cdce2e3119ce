// The second-line identification form (embedded database): opening it
// beside 100,000 orders, loading a 1,000-cylinder order with its grid and
// counts, and saving a cylinder of that order, loaded by its number.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "bench_server.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "secondline/forms.h"
#include "secondline/ident1/ident1.h"
#include "secondline/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/scripted_dialogs.h"
#include "workshop/schema.h"

namespace {

constexpr int Ordens = 100000;
constexpr int Cilindros = 1000;
const QString kLote = QStringLiteral("000000050001");  // a second-line order (every third is)

struct Bancada {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;

  Bancada() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre1"), QStringLiteral("mestre2"), QStringLiteral("mestre3"), QStringLiteral("mestre4"),
                 QStringLiteral("mestre5"), QStringLiteral("SENHAS")});
    {
      db::Transaction tx(*d);
      const QString ordem = QStringLiteral(
          "INSERT INTO ORDEM ([NUMERO RETIRADA], [producao p1], [DATA ENTRADA], [SELO INICIAL]) VALUES (?, ?, ?, 'A1')");
      const QDateTime dia(QDate(2024, 3, 15), QTime(8, 0));
      // The orders' client, whose code the order's number begins with.
      d->execute(QStringLiteral("mestre1"), QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE) VALUES (?, 'ACME')"),
                 {kLote.left(5)});
      for (int i = 0; i < Ordens; ++i)
        d->execute(QStringLiteral("mestre3"), ordem, {QStringLiteral("%1").arg(i, 12, 10, QChar(u'0')), i % 3 == 0, dia});
      const QString cil = QStringLiteral(
          "INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], [MARCA/FABRICANTE], TIPO, "
          "[CAPACIDADE NORMAL], APROVADO, PRODUCAO) VALUES (?, '10006', ?, 'ACME', 'PQS', 4, ?, TRUE)");
      for (int i = 0; i < Cilindros; ++i)
        d->execute(QStringLiteral("mestre3"), cil, {kLote, QStringLiteral("C%1").arg(i), i % 10 != 0});
      tx.commit();
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"},
                                               {"BNC3", "mestre2"},
                                               {"BNC4", "mestre3"},
                                               {"BNC5", "mestre4"},
                                               {"BNC6", "mestre5"},
                                               {"logevento", "mestre5"},
                                               {"BANCSENHA", "SENHAS"}});
    ui::setDialogs(&dialogs);
    security::usuario().usuariologado = QStringLiteral("ANA");
    core::startup().pastadados = dir.path() + u'/';
    secondline::registerForms(ui::forms());
  }
  ~Bancada() {
    ui::forms().clear();
    db::resetSharedRecordSets();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
  secondline::ident1& form() { return *static_cast<secondline::ident1*>(ui::forms().get(QStringLiteral("ident1"))); }
};

Bancada* bancada = nullptr;

void BM_AbreAoLadoDe100000Ordens(benchmark::State& state) {
  for (auto _ : state) {
    secondline::ident1& f = bancada->form();
    benchmark::DoNotOptimize(&f);
    state.PauseTiming();
    ui::forms().unload(QStringLiteral("ident1"));
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AbreAoLadoDe100000Ordens)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_CarregaOrdem1000(benchmark::State& state) {
  secondline::ident1& f = bancada->form();
  for (auto _ : state) {
    f.T[0]->setText(kLote);
    f.t_LostFocus(0);
  }
  if (f.quanti->text() != QLatin1String("1000") || f.conden->text() != QLatin1String("0100"))
    state.SkipWithError("the counts are wrong");
}
BENCHMARK(BM_CarregaOrdem1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_GravaNaOrdem1000(benchmark::State& state) {
  secondline::ident1& f = bancada->form();
  f.T[0]->setText(kLote);
  f.t_LostFocus(0);
  // The cylinder typed and looked up as its user leaves the box, then its
  // values and the levels done (2 and 3) given, and saved.
  f.T[1]->setText(QStringLiteral("C500"));
  f.t_LostFocus(1);
  f.ch[9]->setChecked(true);
  f.ch[10]->setChecked(true);
  f.T[5]->setText(QStringLiteral("ACME"));
  f.T[6]->setText(QStringLiteral("PQS"));
  f.T[7]->setText(QStringLiteral("4"));
  security::direitos().podegravar = true;
  for (auto _ : state) f.Ok_Click();
  if (f.quanti->text() != QLatin1String("1000") || !bancada->dialogs.shown().isEmpty()) {
    const std::string porque =
        bancada->dialogs.shown().isEmpty() ? std::string() : ": " + bancada->dialogs.shown().front().text.toStdString();
    state.SkipWithError(("the save failed or added a cylinder" + porque).c_str());
  }
}
BENCHMARK(BM_GravaNaOrdem1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  db::Schema& s = db::schema();
  registers::declareSchema(s);
  security::declareSchema(s);
  workshop::declareSchema(s);
  secondline::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  bancada = new Bancada;
  benchsupport::ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  delete bancada;
  return benchsupport::finish(reporter);
}

// The withdrawal order board over 100,000 orders (embedded database): the
// "360 Dias" filter by issue date with the board filled and coloured by
// stage, as the period box runs it, and its first screen of rows painted.
// `pico_MB` is the process's peak resident memory while it ran (set back
// to the current size first).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTableView>
#include <QAbstractItemModel>
#include <QTemporaryDir>

#include "bench_memory.h"
#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/scripted_dialogs.h"
#include "workshop/forms.h"
#include "workshop/ordemretira/ordemretira.h"
#include "workshop/schema.h"

namespace {

constexpr int Ordens = 100000;

struct Quadro {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  workshop::ordemretira* form = nullptr;

  Quadro() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre1"), QStringLiteral("mestre3"), QStringLiteral("mestre5"), QStringLiteral("SENHAS")});
    {
      db::Transaction tx(*d);
      const QDate hoje = QDate::currentDate();
      const QString sql = QStringLiteral(
          "INSERT INTO ORDEM ([NUMERO RETIRADA], [NUMERO ORDEM], [producao p1], [DATA EMISSAO], [DATA RETIRADA], "
          "[DATA ENTRADA], TRIAGEM, [DATA ENTREGA]) VALUES (?, ?, FALSE, ?, ?, ?, ?, ?)");
      for (int i = 0; i < Ordens; ++i) {
        // Spread over the last year and over every stage.
        const QDateTime dia(hoje.addDays(-(i % 350)), QTime(8, 0));
        const int estagio = i % 5;
        auto se = [&](int a) { return estagio >= a ? QVariant(dia) : QVariant(QMetaType(QMetaType::QDateTime)); };
        d->execute(QStringLiteral("mestre3"), sql,
                   {QStringLiteral("%1%2").arg(i % 900 + 1, 5, 10, QLatin1Char('0')).arg(24000 + i % 999), QString::number(i + 1),
                    dia, se(1), se(2), se(3), se(4)});
      }
      tx.commit();
    }
    benchsupport::adoptWithKeys(
        std::move(d),
        {{"BNC", "mestre1"}, {"BNC4", "mestre3"}, {"BNC6", "mestre5"}, {"logevento", "mestre5"}, {"BANCSENHA", "SENHAS"}});
    ui::setDialogs(&dialogs);
    security::usuario().usuariologado = QStringLiteral("ANA");
    workshop::registerForms(ui::forms());
    form = static_cast<workshop::ordemretira*>(ui::forms().get(QStringLiteral("ordemretira")));
  }
  ~Quadro() {
    ui::forms().clear();
    db::resetSharedRecordSets();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

Quadro* aberto = nullptr;


void BM_Trezentos60Dias(benchmark::State& state) {
  workshop::ordemretira& f = *aberto->form;
  f.Option2[0]->setChecked(true);  // by issue date, which every order has
  f.vbActiveContainer2->show();
  f.show();
  benchsupport::zerapico();
  for (auto _ : state) {
    f.Combo1->setCurrentIndex(5);  // "360 Dias"
    f.estadoform = 2;
    f.Combo1_Click();
    f.MSFlexGrid1->viewport()->grab();  // the first screen of rows, painted
  }
  state.counters["pico_MB"] = benchsupport::picoMB();
  const int linhas = f.MSFlexGrid1->model()->rowCount();
  state.counters["linhas"] = linhas;
  if (linhas != Ordens + 2) state.SkipWithError("the board holds the wrong rows");
}
BENCHMARK(BM_Trezentos60Dias)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  db::Schema& s = db::schema();
  registers::declareSchema(s);
  security::declareSchema(s);
  sales::declareSchema(s);
  workshop::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  aberto = new Quadro;
  benchsupport::ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  delete aberto;
  return benchsupport::finish(reporter);
}

// The cost-centre picker opened over 5,000 cost centres (50 first levels of
// ten sub-levels each, ten cost centres a sub-level), embedded and on
// PostgreSQL (when TARVENDO_PG_PORT and the other TARVENDO_PG_ variables
// name a server): from the load to the first level's grid painted, under
// 100 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "finance/cost_centre_record.h"
#include "finance/forms.h"
#include "finance/schema.h"
#include "finance/selcusto.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/ui/form_registry.h"

namespace {

// Each backend gets a Base of its own, on which abertura opens and closes the picker 20 times,
// with the clock running for the opening alone. main declares the finance schema before the runs,
// because Base installs what db::schema() holds. The constants drive the filling and also give the
// row count each round must read: 50 * 10 * 10 = 5,000.
constexpr int Primeiros = 50, Subniveis = 10, Centros = 10;

struct Base {
  // As a member, the folder is removed after the destructor's body has run, so after the
  // connections on its files are closed.
  QTemporaryDir dir;

  explicit Base(db::Backend backend) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre1")});
    // Ownership passes to the shared connections here; d is empty afterwards and the database is
    // reached through the key BNC.
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}});
    const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
    db::Transaction tx(bnc.database());
    for (int p = 1; p <= Primeiros; ++p) {
      const QString primeiro = QString::number(p);
      finance::gravaprimeironivel(bnc, {primeiro, QStringLiteral("NIVEL ") + primeiro}, true);
      for (int n = 1; n <= Subniveis; ++n) {
        const QString nivel = primeiro + u'.' + QString::number(n);
        finance::gravasubnivel(bnc, {primeiro, nivel, QStringLiteral("SUB ") + nivel, finance::TipoNivel::NaoFixo}, true);
        for (int c = 1; c <= Centros; ++c) {
          // Codes grow from the parent's: first level 3, sub-level 4 and centre 7 give 3.4.07.
          const QString codigo = nivel + u'.' + QString::number(c).rightJustified(2, u'0');
          finance::gravacentrodecusto(bnc, {primeiro, nivel, codigo, QStringLiteral("CENTRO ") + codigo}, true);
        }
      }
    }
    tx.commit();
  }
  // The forms go before the connections their recordsets read from; abertura registers them again
  // for the next Base.
  ~Base() {
    ui::forms().clear();
    db::connections().closeAll();
  }
};

void abertura(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  finance::registerForms(ui::forms());
  for (auto _ : state) {
    ui::FormBase* f = ui::forms().get(QStringLiteral("selcusto"));
    f->show();
    QCoreApplication::processEvents();
    // grab() paints the grid at once into a pixmap, so the painting falls inside the measured
    // time.
    static_cast<finance::selcusto*>(f)->Table4->viewport()->grab();
    state.PauseTiming();
    if (static_cast<finance::selcusto*>(f)->data2->recordset().count() != Primeiros * Subniveis * Centros)
      state.SkipWithError("the picker did not read every cost centre");
    f->closeForm();
    // Handles what closing left in the event queue while the clock is still stopped, so that the
    // next opening does not pay for it.
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  finance::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_SelcustoAbertura5000", abertura, 20);
  return benchsupport::runBenchmarks();
}

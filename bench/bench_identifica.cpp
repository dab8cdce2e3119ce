// The identification sheet (embedded database): bringing up an order of 500
// units, saving a unit of a 300-unit order with the list read again, and
// the prefill of a new unit from the client's last service over 200,000
// saved units.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "bench_server.h"
#include "bench_unit_rows.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/scripted_dialogs.h"
#include "workshop/forms.h"
#include "workshop/hydro_record.h"
#include "workshop/identifica/identifica.h"
#include "workshop/schema.h"

namespace {

constexpr int Unidades = 200000;
const QString kGrande = QStringLiteral("0000124001");  // 500 units
const QString kMedia = QStringLiteral("0000224001");   // 300 units

struct Folha {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  workshop::identifica* form = nullptr;

  Folha() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre1"), QStringLiteral("mestre3"), QStringLiteral("mestre5"), QStringLiteral("SENHAS")});
    {
      db::Transaction tx(*d);
      const QString ordem =
          QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [producao p1], [DATA SAIDA], TRIAGEM) VALUES (?, FALSE, ?, ?)");
      const QDateTime dia(QDate(2024, 3, 15), QTime(8, 0));
      for (const QString& n : {kGrande, kMedia}) d->execute(QStringLiteral("mestre3"), ordem, {n, dia, dia});
      const QString sql = QStringLiteral(
          "INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], [NUMERO FABRICANTE], "
          "[NUMERO DO CLIENTE], TIPO, [CAPACIDADE NORMAL], LOCALIZACAO, TESTE, APROVADO) VALUES (?, '10025', ?, ?, ?, 'AG', 10, "
          "'CORREDOR', FALSE, TRUE)");
      // Each order and each client is written before its first unit.
      benchsupport::OrdensDasUnidades nomeadas(*d, {kGrande, kMedia}, {});
      for (int i = 0; i < Unidades; ++i) {
        // The first 500 in the large order, the next 300 in the middle one,
        // the rest over 2,000 clients' older orders.
        const QString numero = i < 500   ? kGrande
                               : i < 800 ? kMedia
                                         : QStringLiteral("%1%2").arg(i % 2000 + 3, 5, 10, QChar(u'0')).arg(23000 + i % 500);
        nomeadas.antes(numero);
        d->execute(QStringLiteral("mestre3"), sql,
                   {numero, QStringLiteral("S%1").arg(i), QStringLiteral("P%1").arg(i % 20000), numero.left(5)});
      }
      tx.commit();
    }
    benchsupport::adoptWithKeys(
        std::move(d),
        {{"BNC", "mestre1"}, {"BNC4", "mestre3"}, {"BNC6", "mestre5"}, {"logevento", "mestre5"}, {"BANCSENHA", "SENHAS"}});
    ui::setDialogs(&dialogs);
    security::usuario().usuariologado = QStringLiteral("ANA");
    core::startup().pastadados = dir.path() + u'/';
    workshop::registerForms(ui::forms());
    form = static_cast<workshop::identifica*>(ui::forms().get(QStringLiteral("identifica")));
  }
  ~Folha() {
    ui::forms().clear();
    db::resetSharedRecordSets();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

Folha* aberta = nullptr;

void BM_CarregaOrdem500(benchmark::State& state) {
  workshop::identifica& f = *aberta->form;
  for (auto _ : state) {
    f.t[0]->setText(kGrande);
    f.t_LostFocus(0);
  }
  if (f.Label8->text() != QLatin1String("Itens na O.S: 500")) state.SkipWithError("the list holds the wrong rows");
}
BENCHMARK(BM_CarregaOrdem500)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_GravaERelista300(benchmark::State& state) {
  workshop::identifica& f = *aberta->form;
  f.t[0]->setText(kMedia);
  f.t_LostFocus(0);
  workshop::Equipamento e = f.unidade();
  e.t[0] = kMedia;
  e.t[2] = QStringLiteral("P600");
  e.t11 = QStringLiteral("S600");
  e.c3 = QStringLiteral("10025");
  e.t[6] = QStringLiteral("AG");
  e.t[7] = QStringLiteral("10");
  e.ch[9] = 1;
  e.aprovado = true;
  f.mostra(e);
  security::direitos().podegravar = true;
  for (auto _ : state) f.OK_Click();
  if (f.Label8->text() != QLatin1String("Itens na O.S: 300")) state.SkipWithError("the save added a unit");
}
BENCHMARK(BM_GravaERelista300)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_PrefillEntre200000(benchmark::State& state) {
  const db::Connection& bnc4 = db::connections().get(QStringLiteral("BNC4"));
  bool achou = true;
  for (auto _ : state) {
    workshop::Equipamento e;
    e.t[0] = QStringLiteral("0100524099");
    e.t[2] = QStringLiteral("P1002");
    achou = achou && workshop::procuraultimo(bnc4, e);
  }
  if (!achou) state.SkipWithError("the unit's last service was not found");
}
BENCHMARK(BM_PrefillEntre200000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  db::Schema& s = db::schema();
  registers::declareSchema(s);
  security::declareSchema(s);
  workshop::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  aberta = new Folha;
  benchsupport::ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  delete aberta;
  return benchsupport::finish(reporter);
}

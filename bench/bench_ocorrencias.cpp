// The identification sheet's occurrence search (embedded database): a
// serial number found in every order, and in one order, among 200,000
// saved units, with the list shown and the client looked up.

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
#include "security/schema.h"
#include "support/scripted_dialogs.h"
#include "workshop/forms.h"
#include "workshop/identifica/identifica.h"
#include "workshop/occurrence_record.h"
#include "workshop/schema.h"

namespace {

// Four rounds of the 50,000 serial numbers S0 to S49999, which is where the four rows expected for
// one serial come from; another total here changes that count.
constexpr int Unidades = 200000;

// Fills the database first, then sets the process-wide state (connections, dialogs, user, data
// folder), and asks for the form last, since the form works on that state. Two instances at once
// would share those globals, and the first one destroyed would close the other's connections.
struct Folha {
  // Declared first, so it is destroyed last: the folder is removed after the destructor body has
  // closed the database inside it.
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  // Borrowed from the form registry: the destructor clears the registry and does not delete this
  // pointer.
  workshop::identifica* form = nullptr;

  Folha() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre1"), QStringLiteral("mestre3"), QStringLiteral("mestre5"), QStringLiteral("SENHAS")});
    {
      // One transaction spares a commit per insert, and the block ends it before d is moved away
      // below.
      db::Transaction tx(*d);
      d->execute(QStringLiteral("mestre1"),
                 QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE) VALUES ('00042', 'SOL')"));
      const QString sql = QStringLiteral(
          "INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], [NUMERO FABRICANTE], "
          "[NUMERO DO CLIENTE], [MES/ANO FABRICACAO], APROVADO, TRANSFERIDO) VALUES (?, '10025', ?, ?, ?, '03/2019', TRUE, "
          "FALSE)");
      // 2,000 clients' orders over five years; each serial number comes back
      // in four orders of its client.
      // Each order and each client is written before its first unit.
      benchsupport::OrdensDasUnidades nomeadas(*d, {}, {QStringLiteral("00042")});
      for (int i = 0; i < Unidades; ++i) {
        const int cliente = i % 2000 + 1;
        // For i = 12041 the client is 41 + 1 = 42 and the order is 00042 followed by 20000 + 1000
        // + 1, so 0004221001. The same serial returns every 50,000 units with the same client and
        // thousands, but the last digit becomes 0, 6 and 5, which makes four different orders.
        const QString numero = QStringLiteral("%1%2").arg(cliente, 5, 10, QChar(u'0')).arg(20000 + (i / 2000) % 5 * 1000 + i % 7);
        nomeadas.antes(numero);
        d->execute(QStringLiteral("mestre3"), sql,
                   {numero, QStringLiteral("S%1").arg(i % 50000), QStringLiteral("P%1").arg(i % 20000), numero.left(5)});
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
  // The forms go while their connections are still open, and the dialogs pointer is withdrawn
  // before the member it points to is destroyed.
  ~Folha() {
    ui::forms().clear();
    db::resetSharedRecordSets();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

Folha* aberta = nullptr;

// Leaving the serial box: the search, the list bound to the grid, the client.
void BM_OcorrenciasDeUmaSerieEmTodas(benchmark::State& state) {
  workshop::identifica& f = *aberta->form;
  for (auto _ : state) {
    // With the order box blank the serial is looked for in every order.
    f.Text1[0]->clear();
    f.Text1[1]->setText(QStringLiteral("S12041"));
    f.Text1_LostFocus(1);
  }
  // S12041 belongs to client 00042, the one inserted by name as SOL. The boxes hold the same
  // values on each pass, so checking the last result is enough.
  if (f.rsocorrencias.count() != 4 || f.lb2->text() != QLatin1String("Cliente.: SOL"))
    state.SkipWithError("the search found the wrong rows");
}
BENCHMARK(BM_OcorrenciasDeUmaSerieEmTodas)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

void BM_OcorrenciasDeUmaSerieNumaOrdem(benchmark::State& state) {
  const db::Connection& bnc4 = db::connections().get(QStringLiteral("BNC4"));
  // Read before the timed loop. The serial occurs once in each of its four orders, so whichever
  // order comes first gives one row.
  const QString ordem =
      db::toText(bnc4.scalar(QStringLiteral("SELECT [ORDEM RETIRADA] FROM [NOVA HIDRO] WHERE "
                                            "[NUMERO NO CLIENTE] = 'S12041' ORDER BY INDICE LIMIT 1")));
  int achadas = 0;
  for (auto _ : state) achadas = workshop::ocorrencias(bnc4, ordem, QStringLiteral("S12041")).count();
  if (achadas != 1) state.SkipWithError("the search found the wrong rows");
}
BENCHMARK(BM_OcorrenciasDeUmaSerieNumaOrdem)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  db::Schema& s = db::schema();
  registers::declareSchema(s);
  security::declareSchema(s);
  workshop::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  // Built on the heap because it needs the QApplication and the declared schemas, and deleted
  // below while the application still exists.
  aberta = new Folha;
  benchsupport::ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  delete aberta;
  return benchsupport::finish(reporter);
}

// The note form's opening and first activation in NF-e mode beside 100,000
// header rows in each of NOTAS, NOTAS1 and NFCE and 50 cash registers,
// embedded and on PostgreSQL (when TARVENDO_PG_PORT and the other
// TARVENDO_PG_ variables name a server), under 300 ms: the fiscal folders
// and setting files, the lists, the next number and the working items.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/schema.h"
#include "core/startup_state.h"
#include "finance/schema.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "registers/service_kinds_record.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/scripted_dialogs.h"
#include "workshop/schema.h"

namespace {

// Measures how long a new pedidos form takes to be constructed, loaded and activated when the
// header tables are large. Base fills those tables with SQL written in each backend's own dialect,
// then registers the connections and sets the shared state. The timed loop builds a fresh form in
// each pass and destroys it with the clock stopped. The number the last form proposes is then
// compared with the one the generated rows lead to.
constexpr int Notas = 100000;
constexpr int Caixas = 50;
const QString Cnpj = QStringLiteral("11.111.111/0001-11");

struct Base {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;

  explicit Base(db::Backend backend) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre5"), QStringLiteral("SENHAS"),
                 QStringLiteral("ORCAMENTOS")});
    // Bulk rows are generated inside the database, which needs different SQL on each side. Both
    // forms of serie yield a column g running from 1 to 100,000, so the expressions below can use
    // g whatever the backend.
    const bool pg = backend == db::Backend::Postgres;
    const QString serie =
        pg ? QStringLiteral("generate_series(1, %1) g").arg(Notas)
           : QStringLiteral("(WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < %1) SELECT g FROM s)")
                 .arg(Notas);
    // g = 42 becomes 000042, so text order and numeric order agree. Above 999,999 rows the two
    // backends would part: lpad cuts the text to six characters, while printf lets it grow.
    const QString numero = pg ? QStringLiteral("lpad(g::text, 6, '0')") : QStringLiteral("printf('%06d', g)");
    // The dates repeat every 1,500 rows: g = 1 falls on 2020-01-02, and g = 1500 is back on
    // 2020-01-01.
    const QString data = pg ? QStringLiteral("timestamp '2020-01-01' + (g % 1500) * interval '1 day'")
                            : QStringLiteral("datetime('2020-01-01', '+' || (g % 1500) || ' days')");
    for (const char* tabela : {"notas", "notas1", "nfce"}) {
      // All the values go into a single arg call, which replaces the markers in one pass. With
      // chained calls, the percent signs inside the inserted text, such as %06d, could be taken
      // for markers. Status is true for even g, half of the rows.
      d->executeNative(QStringLiteral("INSERT INTO mestre1.\"%1\" (\"numero da nota\", \"data emissao\", status, cnpj) "
                                      "SELECT %2, %3, %4, '%5' FROM %6")
                           .arg(QLatin1String(tabela), numero, data, QStringLiteral("(g % 2 = 0)"), Cnpj, serie));
      // Run after the load, so the query planner has statistics for the full table and not for an
      // empty one.
      d->executeNative(QStringLiteral("ANALYZE mestre1.\"%1\"").arg(QLatin1String(tabela)));
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"},
                                               {"BNC1", "mestre"},
                                               {"logevento", "mestre5"},
                                               {"BANCSENHA", "SENHAS"},
                                               {"BNC7", "ORCAMENTOS"}});
    const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
    for (int i = 1; i <= Caixas; ++i)
      bnc.execute(QStringLiteral("INSERT INTO caixas (descricao, banco) VALUES (?, '001')"), {QStringLiteral("CAIXA %1").arg(i)});
    registers::garantetipos(bnc);
    ui::setDialogs(&dialogs);
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = Cnpj;
    common::empresa().estadoempresa = QStringLiteral("SP");
    common::configuracoes().configuracao[58] = 6;
    core::startup().pastadados = dir.path();
    common::shared().tiponota = 3;
  }
  ~Base() {
    // What may still use the database goes first, then the connections, and the scripted dialogs
    // are detached last.
    ui::forms().clear();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

void abertura(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  QString numero;
  for (auto _ : state) {
    // Construction, load and activation are all inside the measured time. No form is reused, so
    // each pass pays the full cost of an opening.
    auto* f = new fiscal::pedidos;
    f->load();
    f->Form_Activate();
    numero = f->t[11]->text();
    // The form is destroyed off the clock, and before the next one is built, so two never exist
    // together.
    state.PauseTiming();
    delete f;
    state.ResumeTiming();
  }
  if (!b.dialogs.shown().isEmpty()) state.SkipWithError(qPrintable(b.dialogs.shown().last().text));
  // The highest stored number is 100000, so the next is 100001. Another value would mean that the
  // form did not take its number from the generated rows, and the time would not stand for the
  // intended work.
  if (numero != QStringLiteral("100001")) state.SkipWithError(qPrintable(QStringLiteral("proposed ") + numero));
}

}  // namespace

int main(int argc, char** argv) {
  // Must precede QApplication, which reads the variable when it loads its platform plugin.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  registers::declareSchema(db::schema());
  sales::declareSchema(db::schema());
  security::declareSchema(db::schema());
  company::declareSchema(db::schema());
  finance::declareSchema(db::schema());
  workshop::declareSchema(db::schema());
  fiscal::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_AberturaNotaNfe100000", abertura, 20);
  return benchsupport::runBenchmarks();
}

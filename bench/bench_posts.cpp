// The posts register on a catalog of 100,000 posts, each with an order, a
// cheque, a product and a debit-balance row: the code look-up that fills
// the post and points its four tab lists at it (target under 50 ms).
//
// On the embedded database, then on PostgreSQL when the environment names
// a server (TARVENDO_PG_HOST, _PORT, _USER, _PASSWORD, _TEMPLATE, as
// scripts/test-postgres prints them).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "bench_server.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/cadastro1/cadastro1.h"
#include "registers/forms.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "secondline/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "staff/schema.h"
#include "support/scripted_dialogs.h"

namespace {

// Drives the posts form as a user would, typing a code and asking for the look-up, over a catalog
// filled beforehand. The fixture fills the database, then sets up the process-wide state the form
// works with: connections, dialogs, logged user, rights and the form registry. Because that state
// is shared, one fixture must be gone before the next is built. The main function therefore makes
// one pass per backend, builds the fixture on the first call, keeps it for further calls and
// releases it when the pass ends.
constexpr int Postos = 100000;

// Turns a zero-based index into a code counted from one: 0 gives 00001. Five is a minimum width,
// so the last index, 99999, gives the six characters 100000.
QString codigo(int i) { return QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')); }

struct Catalogo {
  db::Backend backend;
  QTemporaryDir dir;
  // Stays empty on the embedded database; the destructor drops a server database only when this
  // has a name.
  QString pgName;
  // Handed to the ui by address, so the destructor withdraws it before this member is destroyed.
  ui::ScriptedDialogs dialogs;
  // Borrowed from the form registry and not deleted here; it must not be used once the registry is
  // cleared.
  registers::cadastro1* form = nullptr;

  explicit Catalogo(db::Backend b) : backend(b) {
    const db::ServerSettings s = benchsupport::freshDatabase(backend, dir.path());
    if (backend == db::Backend::Postgres) pgName = s.database;
    auto d = db::Database::open(s);
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre1"), QStringLiteral("mestre4"), QStringLiteral("mestre5"), QStringLiteral("SENHAS")});
    {
      // The block ends the transaction before the VACUUM below, which PostgreSQL refuses to run
      // inside one. A single commit covers all 500,001 rows.
      db::Transaction tx(*d);
      const QString m4 = QStringLiteral("mestre4");
      for (int i = 0; i < Postos; ++i) {
        const QString c = codigo(i);
        d->execute(m4,
                   QStringLiteral("INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE, REGIAO, VENDEDOR, CIDADE, desconto, "
                                  "PERDIDO) VALUES (?, ?, 'SUL', '00001', 'CAMPINAS', '5', FALSE)"),
                   {c, QStringLiteral("POSTO %1").arg(i)});
        // The order code is the post's code followed by number 001 and year 26, so the first post
        // gets 0000100126.
        d->execute(m4,
                   QStringLiteral("INSERT INTO [DADOS PEDIDOS] (CODIGO, [NUMERO DO CLIENTE], NUMERO, ANO, [VALOR DO PEDIDO]) "
                                  "VALUES (?, ?, '001', '26', 100)"),
                   {c + QStringLiteral("00126"), c});
        d->execute(m4, QStringLiteral("INSERT INTO CHEQUES ([CODIGO DO CLIENTE], [NUMERO DO CHEQUE], pago) VALUES (?, ?, FALSE)"),
                   {c, QStringLiteral("CH%1").arg(i)});
        d->execute(m4, QStringLiteral("INSERT INTO [PRODUTOS DOS POSTOS] ([CODIGO DO CLIENTE], [CODIGO DO PRODUTO]) VALUES (?, '00001')"),
                   {c});
        d->execute(m4, QStringLiteral("INSERT INTO [SALDO DEVEDOR] ([CODIGO CLIENTE], [SALDO DEVEDOR]) VALUES (?, 10)"), {c});
      }
      d->execute(QStringLiteral("mestre1"),
                 QStringLiteral("INSERT INTO VENDEDOR ([CODIGO DO VENDEDOR], VENDEDOR) VALUES ('00001', 'ANA')"));
      tx.commit();
    }
    // Freshly loaded tables have no statistics yet; without this the server would plan the
    // look-ups on guesses.
    if (backend == db::Backend::Postgres)
      for (const char* t : {"\"cadastro de postos\"", "\"dados pedidos\"", "cheques", "\"produtos dos postos\"", "\"saldo devedor\""})
        d->executeNative(QStringLiteral("VACUUM ANALYZE mestre4.%1").arg(QLatin1String(t)));
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"},
                                               {"BNC5", "mestre4"},
                                               {"BNC6", "mestre5"},
                                               {"logevento", "mestre5"},
                                               {"BANCSENHA", "SENHAS"}});
    ui::setDialogs(&dialogs);
    security::usuario().usuariologado = QStringLiteral("ANA");
    registers::registerForms(ui::forms());
    form = static_cast<registers::cadastro1*>(ui::forms().get(QStringLiteral("cadastro1")));
    security::direitos() = {true, true, true, true, true};
  }
  // Teardown runs from the users of the connection down to the database: forms first, then the
  // shared recordset, then the connections. The drop comes last because PostgreSQL will not drop a
  // database that still has sessions.
  ~Catalogo() {
    ui::forms().clear();
    registers::rspostos().close();  // shared: it must not outlive this catalog's connection
    db::connections().closeAll();
    ui::setDialogs(nullptr);
    if (!pgName.isEmpty()) benchsupport::dropDatabase(pgName);
  }
};

void procuraPosto(benchmark::State& state, Catalogo& c) {
  int i = 0;
  for (auto _ : state) {
    // The step of 7919 shares no factor with 100,000, so codes do not repeat and neighbours lie
    // far apart: 00001, 07920, 15839. With 300 iterations the product reaches at most 2,367,781,
    // well within an int.
    c.form->t[0]->setText(codigo((i * 7919) % Postos));
    c.form->procuracodigo();
    ++i;
  }
  // Checked once after the loop, so it adds nothing to the time. Every post was given one row per
  // table, so a count other than one means a list was left empty or not narrowed to the post.
  if (c.form->t[1]->text().isEmpty() || c.form->dt1->recordset().count() != 1 || c.form->dt0->recordset().count() != 1)
    state.SkipWithError("the post or its lists were not shown");
}

}  // namespace

int main(int argc, char** argv) {
  // Must be set before the QApplication is built, since Qt picks its platform plugin there; it
  // lets the form run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  db::Schema& s = db::schema();
  registers::declareSchema(s);
  security::declareSchema(s);
  sales::declareSchema(s);
  staff::declareSchema(s);
  secondline::declareSchema(s);
  finance::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  // One reporter for every backend's run.
  benchmark::ConsoleReporter console;
  benchsupport::ErrorCountingReporter reporter(&console);
  for (const auto& [backend, nome] : benchsupport::backends()) {
    std::unique_ptr<Catalogo> c;
    // The backend is copied by name because a structured binding cannot be captured plainly before
    // C++20; the fixture pointer is captured by reference so that it outlives a single call.
    benchmark::RegisterBenchmark(QStringLiteral("BM_ProcuraPosto/%1/%2").arg(QLatin1String(nome)).arg(Postos).toUtf8().constData(),
                                 [&, backend = backend](benchmark::State& st) {
                                   // Built on first use, so a filter that leaves this benchmark
                                   // out also spares the filling.
                                   if (!c) c = std::make_unique<Catalogo>(backend);
                                   procuraPosto(st, *c);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(300);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The registered function refers to this pass's fixture, so it is removed before that goes out
    // of scope; otherwise the next pass would run it again.
    benchmark::ClearRegisteredBenchmarks();
  }
  return benchsupport::finish(reporter);
}

// The due analysis (embedded database) over 200,000 units of equipment of
// 20,000 clients: the due list of a month in a city, the form's list
// filled with 10,000 lines, and the analysis run over 100,000 rows of the
// service orders' units (NOVA HIDRO) of 10,000 clients.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/installer.h"
#include "platform/db/procedures.h"
#include "registers/procedures.h"
#include "sales/procedures.h"
#include "platform/db/schema.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "sales/analise/analise.h"
#include "sales/due_analysis_record.h"
#include "sales/forms.h"
#include "sales/schema.h"
#include "security/schema.h"
#include "support/scripted_dialogs.h"
#include "workshop/schema.h"

namespace {

// Seeds one temporary database with clients, their units and their service orders, then times
// three steps over it. main declares the schemas, builds the single Catalogo and runs the
// benchmarks. The form's benchmark reaches it through the pointer aberto; the other two go through
// the shared connections that its constructor sets up. The order of registration matters: the
// analysis comes last, so the two list benchmarks before it read the rows as they were seeded.
constexpr int Clientes = 20000;
constexpr int PorCliente = 10;

// Codes count from one and are padded to five digits: index 0 gives 00001, index 19999 gives
// 20000. The client, unit and order rows all build their code here, which is what makes them
// match.
QString codigo(int i) { return QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')); }

struct Catalogo {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  sales::Analise* form = nullptr;

  Catalogo() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre1"), QStringLiteral("mestre3"), QStringLiteral("ORCAMENTOS"), QStringLiteral("EMAILS"),
                 QStringLiteral("SENHAS")});
    {
      // One transaction holds all the seed rows. Its block must end before d is moved away below,
      // because tx refers to the database d points to.
      db::Transaction tx(*d);
      // Half the clients in one city; each unit falls due in a month of its own.
      for (int i = 0; i < Clientes; ++i)
        d->execute(QStringLiteral("mestre1"),
                   QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, CIDADE, BAIRRO) VALUES "
                                  "(?, ?, ?, 'CENTRO')"),
                   {codigo(i), QStringLiteral("CLIENTE %1").arg(i), i % 2 ? QStringLiteral("SANTOS") : QStringLiteral("PRAIA")});
      // Client i gets ten months in a row from i % 12 + 1, wrapping after December: client 0 has
      // 01 to 10, client 11 has 12 and then 01 to 09. March is missing only where i % 12 is 3 or
      // 4, so 16,666 units fall due in March, 8,333 of them in SANTOS.
      for (int i = 0; i < Clientes; ++i)
        for (int k = 0; k < PorCliente; ++k)
          d->execute(QStringLiteral("ORCAMENTOS"),
                     QStringLiteral("INSERT INTO [PRODUTOS DOS CLIENTES] ([CODIGO DO CLIENTE], SERVICO, [VENCIMENTO RECARGA], "
                                    "vendedor) VALUES (?, 'R0001', ?, '00016')"),
                     {codigo(i), QStringLiteral("%1").arg((i + k) % 12 + 1, 2, 10, QLatin1Char('0'))});
      // Each client's ten rows: four units in two orders, two in the later
      // one only.
      for (int i = 0; i < Clientes / 2; ++i)
        for (const char* ano : {"2501", "2601"})
          d->execute(QStringLiteral("mestre3"), QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [CODIGO CLIENTE]) VALUES (?, ?)"),
                     {codigo(i) + QLatin1String(ano), codigo(i)});
      // Only the first half of the clients have orders, 10,000 clients with ten rows each.
      for (int i = 0; i < Clientes / 2; ++i)
        for (int k = 0; k < PorCliente; ++k) {
          // For k from 0 to 7 the unit is 0, 0, 1, 1, 2, 2, 3, 3, with even k in order 2501 and
          // odd k in 2601; k of 8 and 9 give units 4 and 5, in 2601 alone. The first order thus
          // has four rows and the second six.
          const int unidade = k < 8 ? k / 2 : k - 4;
          const QString ordem = codigo(i) + (k < 8 && k % 2 == 0 ? QStringLiteral("2501") : QStringLiteral("2601"));
          d->execute(QStringLiteral("mestre3"),
                     QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO DO CLIENTE], [CODIGO EXTINTOR], "
                                    "[NUMERO FABRICANTE], [PROXIMA INSP/REC], [PROXIMO TESTE]) VALUES (?, ?, 'R0001', ?, ?, "
                                    "'05/2030')"),
                     {ordem, codigo(i), QStringLiteral("F-%1-%2").arg(i).arg(unidade),
                      QStringLiteral("%1/2026").arg((i + k) % 12 + 1, 2, 10, QLatin1Char('0'))});
        }
      tx.commit();
    }
    registers::registerProcedures(db::procedures());
    sales::registerProcedures(db::procedures());
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"},
                                               {"BNC4", "mestre3"},
                                               {"BNC7", "ORCAMENTOS"},
                                               {"BANCSENHA", "SENHAS"},
                                               {"BANCMAIL", "EMAILS"}});
    ui::setDialogs(&dialogs);
    sales::registerForms(ui::forms());
    // The registry keeps the form, and this is a borrowed pointer, valid until the destructor
    // clears the registry. The cast is unchecked, so the name must stay that of the sales::Analise
    // form.
    form = static_cast<sales::Analise*>(ui::forms().get(QStringLiteral("Analise")));
  }
  // The forms go first, then the shared record sets, then the connections. The members are
  // destroyed after this body, so the dialogs are unhooked before they die and the folder is
  // removed once the database in it is closed.
  ~Catalogo() {
    ui::forms().clear();
    db::resetSharedRecordSets();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

Catalogo* aberto = nullptr;

// The due list of March in one city, out of 200,000 units.
void BM_ListaDoMes(benchmark::State& state) {
  db::DataControl lista;
  lista.setConnectionKey(QStringLiteral("BNC7"));
  const sales::FiltroVencimentos f{QStringLiteral("SANTOS"), {}, {}, QStringLiteral("03-Março"), {}};
  for (auto _ : state) sales::listavencimentos(lista, f);
  state.counters["linhas"] = lista.recordset().count();
  if (lista.recordset().count() == 0) state.SkipWithError("the list is empty");
}
BENCHMARK(BM_ListaDoMes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The form's list filled from 10,000 rows.
void BM_EncheGrid(benchmark::State& state) {
  // The due list is read once, before the loop, so the time measured is that of Enche_Grid alone.
  sales::Analise& f = *aberto->form;
  // March: one line for each client with a unit due then (10 units a
  // client over 12 months: 10 clients in 12 have none).
  sales::listavencimentos(*f.Adodc2, {{}, {}, {}, QStringLiteral("03-Março"), {}});
  for (auto _ : state) f.Enche_Grid();
  state.counters["linhas"] = f.ListView1->count();
  if (f.ListView1->count() < 10000) state.SkipWithError("fewer than 10,000 lines");
}
BENCHMARK(BM_EncheGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The analysis run, all service orders, over 100,000 units' rows.
void BM_Analise(benchmark::State& state) {
  for (auto _ : state) {
    const sales::FimAnalise fim = sales::fazanalise(false, QStringLiteral("BENCH"), {});
    if (fim.resultado != sales::ResultadoAnalise::Feita) state.SkipWithError(fim.texto.toStdString().c_str());
  }
  // Counted after the timed loop. Nothing is reset between the three runs, so this is the number
  // of rows left after the last one.
  state.counters["linhas"] = double(db::connections()
                                        .get(QStringLiteral("BNC7"))
                                        .scalar(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS CLIENTES]"))
                                        .toInt());
}
BENCHMARK(BM_Analise)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // Qt reads the platform name when the application object is built, so it has to be set before
  // that.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  db::Schema& s = db::schema();
  registers::declareSchema(s);
  security::declareSchema(s);
  sales::declareSchema(s);
  workshop::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  // The catalogue needs the declared schemas for its install and a living QApplication for its
  // form, and it is deleted before the application ends.
  aberto = new Catalogo;
  benchsupport::ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  delete aberto;
  return benchsupport::finish(reporter);
}

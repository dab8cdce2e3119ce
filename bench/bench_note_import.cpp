// The note form's billing worklist and the quote line query of a note's
// import, embedded and on PostgreSQL (when TARVENDO_PG_PORT and the other
// TARVENDO_PG_ variables name a server): "Atualizar" over 10,000 waiting
// rows filling the list (within twice its statements, replayed straight to
// the backend in the same run, and at 100,000 rows), the merged lines of a 200-line quote
// read from the quote's table, and the import of that quote into a note
// with its look-ups and the item routine for each line (under 1 s).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "bench_floor.h"
#include "bench_server.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/schema.h"
#include "core/startup_state.h"
#include "finance/schema.h"
#include "fiscal/billing_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/worklist_view.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "registers/service_kinds_record.h"
#include "sales/quote_items_record.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/scripted_dialogs.h"
#include "workshop/schema.h"

namespace {

// Measures the same work at several depths. For the worklist, comandos replays the SQL, registro
// reads the records without the form's list, and worklist calls the form's click handler; for the
// quote, linhas runs the merged query and importacao the form's import. Each benchmark builds its
// own Base, which seeds the database, sets the global state and loads the form, all outside the
// timed loop. main registers worklist and comandos over the same two row counts, so that their
// times can be set against each other after the run.
constexpr int Avisos = 10000;
constexpr int MuitosAvisos = 100000;
// Two lines to a code, so these come down to the 100 rows that linhas and importacao check for.
constexpr int LinhasOrcamento = 200;
const QString Orcamento = QStringLiteral("0000124001");

struct Base {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  fiscal::pedidos* f = nullptr;

  explicit Base(db::Backend backend, int avisos = Avisos) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre3"), QStringLiteral("mestre5"),
                 QStringLiteral("SENHAS"), QStringLiteral("ORCAMENTOS")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"},
                                               {"BNC1", "mestre"},
                                               {"BNC4", "mestre3"},
                                               {"BNC7", "ORCAMENTOS"},
                                               {"logevento", "mestre5"},
                                               {"BANCSENHA", "SENHAS"}});
    const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
    const db::Connection& bnc7 = db::connections().get(QStringLiteral("BNC7"));
    registers::garantetipos(bnc);
    for (int c = 1; c <= 100; ++c)
      bnc.execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE) VALUES (?, ?)"),
                  {QStringLiteral("%1").arg(c, 5, 10, QLatin1Char('0')), QStringLiteral("CLIENTE %1").arg(c)});
    const QDateTime inicio(QDate(2024, 1, 1), QTime(8, 0));
    {
      // One commit for up to 100,000 inserts; left to themselves, each would be its own
      // transaction.
      db::Transaction t(bnc7.database());
      for (int i = 0; i < avisos; ++i) {
        // The quote code below is the client plus the row number, unique by i: row 250 belongs to
        // client 00051 and gets 00051000250. Notices are a minute apart, so sorting by dataaviso
        // meets no ties.
        const QString cliente = QStringLiteral("%1").arg(1 + i % 100, 5, 10, QLatin1Char('0'));
        bnc7.execute(QStringLiteral("INSERT INTO [FATURAR ESTES] (orcamento, faturado, dataaviso, tipo, [avisado por], cliente, "
                                    "vendedor) VALUES (?, ?, ?, 0, 'ANA', ?, 'JOAO')"),
                     {cliente + QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), false, inicio.addSecs(60 * i), cliente});
      }
      t.commit();
    }
    // A quote of 200 lines, each code twice at two prices.
    for (int i = 0; i < LinhasOrcamento; ++i)
      bnc7.execute(QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (SERVICO, [CODIGO DO CLIENTE], DESCRICAO, UNITARIO, "
                                  "QUANTIDADE, NOVO, ORCAMENTO) VALUES (?, '00001', ?, ?, ?, ?, ?)"),
                   {QStringLiteral("A%1").arg(i / 2, 3, 10, QLatin1Char('0')), QStringLiteral("ITEM %1").arg(i / 2),
                    10 + i % 2 * 10, 1 + i % 3, i % 5 == 0 ? QStringLiteral("C") : QStringLiteral("F"), Orcamento});
    bnc7.execute(QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO, CONDICOES, DESCONTO) VALUES (?, '30/60', 0)"),
                 {Orcamento});
    // The server plans with the figures of a database in use.
    if (backend == db::Backend::Postgres) bnc7.database().executeNative(QStringLiteral("ANALYZE"));
    // Dialogs, user, company, settings and note type are global, and are set before the form is
    // created and loaded so that it finds them in place. The data folder is the temporary one,
    // which goes away with Base.
    ui::setDialogs(&dialogs);
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = QStringLiteral("11.111.111/0001-11");
    common::empresa().estadoempresa = QStringLiteral("SP");
    common::configuracoes().configuracao[54] = 6;
    common::configuracoes().configuracao[58] = 6;
    core::startup().pastadados = dir.path();
    common::shared().tiponota = 3;
    f = new fiscal::pedidos;
    f->load();
  }
  // The form is deleted while the connections and dialogs it works with still exist. The dialogs
  // pointer is cleared last, since the object it points to is a member and dies after this body.
  ~Base() {
    delete f;
    ui::forms().clear();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

void worklist(benchmark::State& state, db::Backend backend, int avisos) {
  Base b(backend, avisos);
  for (auto _ : state) b.f->CommandXPFree28_Click();
  // An exact count also catches a refill that adds to the old rows instead of replacing them.
  if (b.f->ListView1->count() != avisos) state.SkipWithError("the worklist lacks rows");
}

// Reads the 10,000 waiting rows without filling the list, so that its time beside worklist's shows
// what the form adds.
void registro(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  const db::Connection& bnc7 = db::connections().get(QStringLiteral("BNC7"));
  size_t n = 0;
  for (auto _ : state) n = fiscal::notasafazer(bnc7).size();
  if (n != size_t(Avisos)) state.SkipWithError("the worklist lacks rows");
}

// The floor: the worklist's two statements (its rows, and the names of the
// hundred clients they name), as the backend runs them, replayed straight
// to it.
void comandos(benchmark::State& state, db::Backend backend, int avisos) {
  Base b(backend, avisos);
  db::Database& d = *db::connections().database();
  // Both statements are translated ahead of the loop, so the floor holds none of that cost. The
  // waiting rows are in ORCAMENTOS, the clients in another schema, hence the mestre1 prefix in the
  // second statement.
  const QString linhas =
      d.translation(QStringLiteral("ORCAMENTOS"),
                    QStringLiteral("SELECT f.orcamento, f.cliente, CAST(f.dataaviso AS TEXT), f.[avisado por], f.vendedor "
                                   "FROM [FATURAR ESTES] f WHERE f.faturado = ? AND f.tipo = 0 ORDER BY f.dataaviso DESC"))
          .text;
  db::Params codigos;
  for (int c = 1; c <= 100; ++c) codigos << QStringLiteral("%1").arg(c, 5, 10, QLatin1Char('0'));
  const QString nomes = d.translation(QStringLiteral("ORCAMENTOS"),
                                      QStringLiteral("SELECT [CODIGO DO CLIENTE], CLIENTE FROM mestre1.[CADASTRO DE CLIENTES] "
                                                     "WHERE [CODIGO DO CLIENTE] IN (%1)")
                                          .arg(db::placeholders(codigos.size())))
                            .text;
  int n = 0;
  for (auto _ : state) {
    // The check rests on this statement, whose filter matches each seeded row (faturado false,
    // tipo 0). The names are fetched for their cost alone and their result is dropped.
    n = d.selectNative(linhas, {false}).rowCount;
    d.selectNative(nomes, codigos);
  }
  if (n != avisos) state.SkipWithError("the statements read another count");
}

void linhas(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  const db::Connection& bnc7 = db::connections().get(QStringLiteral("BNC7"));
  int n = 0;
  for (auto _ : state) {
    const sales::Consulta c = sales::linhasparanota({Orcamento}, {QStringLiteral("C")});
    db::RecordSet rs = bnc7.query(c.sql, c.params);
    n = rs.count();
  }
  if (n != 100) state.SkipWithError("the merged lines are not 100");
}

void importacao(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  const db::Connection& bnc1 = db::connections().get(QStringLiteral("BNC1"));
  b.f->escreve(0, Orcamento);
  b.f->escreve(11, QStringLiteral("100"));
  for (auto _ : state) {
    state.PauseTiming();
    // Removes the lines of the pass before, untimed. Without it an import would meet lines already
    // there, and the final count could not be held to 100, one line per code.
    bnc1.execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    state.ResumeTiming();
    b.f->Formagrade(1);
  }
  if (db::toInteger(bnc1.scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO VENDAS NOTAS]"))) != 100)
    state.SkipWithError("the note lacks lines");
}

}  // namespace

int main(int argc, char** argv) {
  // Qt reads the platform when QApplication is built, so this has to come first; no display is
  // then needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ui::fixafusolocal();  // as every program's application object does
  // The schemas must be declared before the benchmarks run, because each Base installs what
  // db::schema() holds by then.
  registers::declareSchema(db::schema());
  sales::declareSchema(db::schema());
  security::declareSchema(db::schema());
  company::declareSchema(db::schema());
  finance::declareSchema(db::schema());
  workshop::declareSchema(db::schema());
  fiscal::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  const std::vector<int> avisos{Avisos, MuitosAvisos};
  // The lambda returns 50 for 10,000 rows and 20 for 100,000. Both names are given again to
  // printRatios below and must stay the same there.
  benchsupport::registerAgainstFloor("BM_FazerEstasNotas", worklist, "BM_FazerEstasNotas_Comandos", comandos, avisos,
                                     [](int n) { return n == Avisos ? 50 : 20; });
  benchsupport::registerPerBackend("BM_NotasAFazer10000Avisos", registro, 10);
  benchsupport::registerPerBackend("BM_LinhasDeUmOrcamentoDe200", linhas, 100);
  benchsupport::registerPerBackend("BM_ImportaOrcamentoDe200Linhas", importacao, 5);
  // The reporter keeps a pointer to times, so times is declared first and outlives it; printRatios
  // reads the times after the run.
  benchsupport::MedianReporter times;
  benchsupport::ErrorCountingReporter reporter(&times);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchsupport::printRatios(times, "the billing worklist over its waiting rows: the list against its statements",
                            "BM_FazerEstasNotas", "BM_FazerEstasNotas_Comandos", avisos, 2);
  return benchsupport::finish(reporter);
}

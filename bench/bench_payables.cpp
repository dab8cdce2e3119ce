// The payables, embedded and on PostgreSQL (when TARVENDO_PG_PORT and the
// other TARVENDO_PG_ variables name a server): a 120-entry series of fixed
// payables written into a company's table (under 1 s), and a stored
// payable paid in full with its cash-book posting in one transaction; and
// 10,000 to 1,000,000 payables staged for a report into the report
// catalogue's work table, against the same statements sent straight to the
// backend (target 2 or less, the time per row alike at every size).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_ratio.h"
#include "bench_server.h"
#include "common/issuing_company.h"
#include "company/schema.h"
#include "finance/cash_registers_record.h"
#include "finance/payable_record.h"
#include "finance/payables_report_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/named_undo.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "security/logged_user.h"
#include "security/schema.h"

namespace {

// The inserted payables carry this cnpj and the constructor below makes it the current company, so
// the filter from common::empresa() has to let them all through for the staged counts to match.
const QString Empresa = QStringLiteral("11222333000181");

// A new database per benchmark run, with one cash register ready to post to. The connections are
// process-wide, so one instance has to be gone before the next is built.
struct Pagamentos {
  QTemporaryDir dir;
  // Code of the cash register created by the constructor; the payment benchmark names the register
  // by it.
  qint64 caixa = 0;

  explicit Pagamentos(db::Backend backend) {
    // The database is installed through d while it is still local. After adoptWithKeys has taken
    // it, it is reached through the connection keys, so bnc() and bnc1() work from that point on.
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre2"), QStringLiteral("mestre5")});
    benchsupport::adoptWithKeys(std::move(d),
                                {{"BNC", "mestre1"}, {"BNC1", "mestre"}, {"BNC3", "mestre2"}, {"logevento", "mestre5"}});
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 1;
    finance::FichaCaixa f;
    f.codigo = QStringLiteral("0");
    f.descricao = QStringLiteral("LOJA");
    f.banco = QStringLiteral("341");
    f.conta = QStringLiteral("1111");
    f.centrocusto = QStringLiteral("3.1");
    // The four balances are text fields and start at an explicit zero.
    for (QString* s : {&f.saldoinicial, &f.saldoatual, &f.saldoinicialtitular, &f.saldoatualtitular}) *s = QStringLiteral("0");
    // Comes last because it needs the connection, the logged user and the company set above.
    caixa = finance::gravacaixa(bnc(), f, 0, Empresa, true, std::nullopt).codigo;
  }
  // Closes the database before the member dir removes its folder.
  ~Pagamentos() { db::connections().closeAll(); }
  const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return db::connections().get(QStringLiteral("BNC1")); }
};

void serie(benchmark::State& state, db::Backend backend) {
  Pagamentos p(backend);
  finance::SerieFixa s;
  s.apagar = true;
  s.descricao = QStringLiteral("ALUGUEL");
  s.centrocusto = QStringLiteral("3.1");
  s.emissao = QStringLiteral("05/01/2026");
  s.vencimento = QStringLiteral("10/01/2026");
  s.valor = db::Money::fromUnits(800);
  s.quantidade = 120;
  s.intervalo = 30;
  s.manterdia = true;
  s.ano = QStringLiteral("26");
  s.letra = QStringLiteral("A");
  int n = 0;
  for (auto _ : state) {
    // A new origin for each pass, 00001, then 00002 and so on, because the series already written
    // stay in the table and the next one must not share their origin.
    s.origem = QStringLiteral("%1").arg(++n, 5, 10, QLatin1Char('0'));
    // The date passed here is the issue date given above as day/month/year text, 5 January 2026.
    if (finance::lancaserie(p.bnc(), s, Empresa, QDate(2026, 1, 5)).lancadas != 120) state.SkipWithError("the series was not written");
  }
}

void pagamento(benchmark::State& state, db::Backend backend) {
  Pagamentos r(backend);
  finance::PedidoConta p;
  // A reference into p, so the code set on f in the loop is what gravaconta receives through p.
  finance::FichaConta& f = p.ficha;
  f.codigocedente = QStringLiteral("00012");
  f.datavencimento = QStringLiteral("10/03/2026");
  f.datapagamento = QStringLiteral("12/03/2026");
  f.centrocusto = QStringLiteral("3.1");
  // The three amounts equal the 100 stored in the row inserted below, which makes this a payment
  // in full with nothing left over.
  f.parcela = f.totalapagar = f.dinheiro = QStringLiteral("100");
  // The register is given as code, hyphen and description, with the description LOJA it was saved
  // under.
  p.caixa = QStringLiteral("%1-LOJA").arg(r.caixa);
  int n = 0;
  for (auto _ : state) {
    // A payable can be paid in full once, so each pass stores a new one, and its insert is kept
    // out of the measured time.
    state.PauseTiming();
    f.codigo = QStringLiteral("%1").arg(++n, 5, 10, QLatin1Char('0'));
    r.bnc().execute(QStringLiteral("INSERT INTO [CONTAS PAGAR] (CODIGO, cnpj, [VALOR TOTAL A PAGAR], PAGO) VALUES (?, ?, 100, FALSE)"),
                    {f.codigo, Empresa});
    state.ResumeTiming();
    const finance::ResultadoConta g = finance::gravaconta(r.bnc(), r.bnc1(), p, {}, {}, Empresa, true, QDate(2026, 3, 12),
                                                          QStringLiteral("Contas a Pagar"));
    // Both results count: the payable has to be saved and its cash-book posting made. The message
    // joins the texts of both so that a failure shows its cause.
    if (g.fim != finance::FimConta::Salvo || !g.lancado)
      state.SkipWithError(qPrintable(QStringLiteral("the payment did not go through: ") + g.caixa.aviso + g.texto));
  }
}

// Every payable of March due in the period, half of them paid, `rows` of
// them (a hundred model payables copied), staged afresh each time as a
// report does after emptying the work table.
struct Contas : Pagamentos {
  // The base constructor has already opened and installed the database, so the connections can be
  // used here. The copying is done by one native statement, which avoids up to a million separate
  // inserts. rows has to be a multiple of Modelos: the division drops any remainder, and the row
  // checks would then fail.
  explicit Contas(db::Backend backend, int rows) : Pagamentos(backend) {
    db::Database& d = *db::connections().database();
    db::Transaction tx(d);
    for (int i = 0; i < Modelos; ++i)
      bnc().execute(QStringLiteral("INSERT INTO [CONTAS PAGAR] (CODIGO, cnpj, [DATA VENCIMENTO], [CODIGO DO CEDENTE], "
                                   "[CENTRO DE CUSTO], [VALOR TOTAL A PAGAR], PAGO, VENCIDO) VALUES (?, ?, ?, ?, '3.1', 100, ?, FALSE)"),
                    {QStringLiteral("M%1").arg(i), Empresa, QDateTime(QDate(2026, 3, 1 + i % 31), QTime(0, 0)),
                     QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), i % 2 == 0});
    const bool pg = backend == db::Backend::Postgres;
    // Both forms yield a table g with a column g counting from 1 to the number of copies, so g.g
    // works in either statement. For 10,000 rows it counts to 100, once for each copy of the
    // hundred models.
    const QString serie = pg ? QStringLiteral("generate_series(1, %1) g").arg(rows / Modelos)
                             : QStringLiteral("(WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < %1) "
                                              "SELECT g FROM s) g")
                                   .arg(rows / Modelos);
    QStringList copiadas, dosmodelos;
    for (const char* c : {"cnpj", "data vencimento", "codigo do cedente", "centro de custo", "valor total a pagar", "pago", "vencido"}) {
      copiadas << QStringLiteral("\"%1\"").arg(QLatin1String(c));
      dosmodelos << QStringLiteral("m.\"%1\"").arg(QLatin1String(c));
    }
    // The copy number goes before the model's code, so model M7 becomes 1-M7, 2-M7 and so on. That
    // keeps the codes distinct and stops the copies from starting with M, which the delete below
    // relies on.
    d.executeNative(QStringLiteral("INSERT INTO mestre1.\"contas pagar\" (\"codigo\", %1) SELECT %2 || '-' || m.\"codigo\", %3 "
                                   "FROM mestre1.\"contas pagar\" m CROSS JOIN %4")
                        .arg(copiadas.join(QStringLiteral(", ")), pg ? QStringLiteral("g.g::text") : QStringLiteral("g.g"),
                             dosmodelos.join(QStringLiteral(", ")), serie));
    {
      // Half the models are paid: final rows, let go under the benchmark's
      // own named undo.
      db::NamedUndo desfaz(d, QStringLiteral("benchmark: contas modelo"));
      // Leaves exactly the copies, since their codes start with a digit. Without it the table
      // would hold a hundred rows more than the benchmarks expect.
      bnc().execute(QStringLiteral("DELETE FROM [CONTAS PAGAR] WHERE CODIGO LIKE 'M%'"));
    }
    tx.commit();
    // Refreshes the planner's statistics after the bulk load, so that the plans suit the final
    // number of rows.
    d.executeNative(QStringLiteral("ANALYZE mestre1.\"contas pagar\""));
  }
  static constexpr int Modelos = 100;
};

void preparacao(benchmark::State& state, db::Backend backend, int rows) {
  Contas p(backend, rows);
  const db::Connection& bnc3 = db::connections().get(QStringLiteral("BNC3"));
  for (auto _ : state) {
    // The emptying is timed as well, as it is in the statement version, so the two stay
    // comparable.
    bnc3.execute(QStringLiteral("DELETE FROM [CONTAS PAGAR]"));
    finance::copiacontaspagar(p.bnc(), finance::RelatorioPagar::Todas, QDate(2026, 3, 1), QDate(2026, 3, 31), QString(),
                              common::empresa().filtrocnpj());
  }
  // The table is emptied at the start of each pass, so this counts what the last one staged.
  if (db::toInteger(bnc3.scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS PAGAR]"))) != rows)
    state.SkipWithError("the payables were not staged");
  // A rate turned over gives seconds per row: three passes of 10,000 rows in 0.3 s come to 10
  // microseconds. This is the figure to compare between sizes.
  state.counters["per row"] = benchmark::Counter(state.iterations() * rows, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The floor: the staging's two statements, as the backend runs them,
// replayed straight to it.
void preparacaoComandos(benchmark::State& state, db::Backend backend, int rows) {
  Contas p(backend, rows);
  db::Database& d = *db::connections().database();
  QStringList colunas;
  // These names must match the table's columns to the letter, including the two spaces in VALOR
  // PAGO  EM CHEQUE.
  for (const char* c : {"CODIGO", "DATA LANCAMENTO", "DATA EMISSAO", "DATA VENCIMENTO", "CODIGO DO CEDENTE", "NOME DO CEDENTE",
                        "TITULO", "CENTRO DE CUSTO", "VALOR DESTA PARCELA", "VALOR DESCONTO", "VALOR DA MORA", "VALOR DA MULTA",
                        "VALOR TOTAL A PAGAR", "PAGO", "VENCIDO", "DATA DO PAGAMENTO", "ATRASOS EM DIAS",
                        "VALOR PAGO EM DINHEIRO", "VALOR PAGO  EM CHEQUE", "NUMERO DO CHEQUE", "CONTA CORRENTE", "OBS", "CAIXA",
                        "CONTA", "PARCIAL", "GEROU NOVA", "NUMERO NOVA", "SALDO EMPRESA", "MORA", "MULTA"})
    colunas << QStringLiteral("[%1]").arg(QString::fromUtf8(c));
  const db::SqlCondition filtro = common::empresa().filtrocnpj();
  // Both statements are translated once before the loop, so the timing covers their execution and
  // not the translation.
  const QString apaga = d.translation(QStringLiteral("mestre2"), QStringLiteral("DELETE FROM [CONTAS PAGAR]")).text;
  const QString copia =
      d.translation(QStringLiteral("mestre1"),
                    QStringLiteral("INSERT INTO mestre2.[CONTAS PAGAR] (%1) SELECT %1 FROM mestre1.[CONTAS PAGAR] "
                                   "WHERE [DATA VENCIMENTO] >= ? AND [DATA VENCIMENTO] < ?%2")
                        .arg(colunas.join(QStringLiteral(", ")), filtro.sql))
          .text;
  // The order follows the placeholders: the two dates, then the filter's values. The upper bound
  // is 1 April, excluded, which takes in the whole of 31 March.
  const db::Params valores = db::Params{QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 4, 1), QTime(0, 0))} +
                             filtro.params;
  for (auto _ : state) {
    d.executeNative(apaga);
    if (d.executeNative(copia, valores) != rows) state.SkipWithError("the statements staged another count");
  }
}

using Preparo = void (*)(benchmark::State&, db::Backend, int);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  db::Schema& s = db::schema();
  company::declareSchema(s);
  finance::declareSchema(s);
  security::declareSchema(s);
  // The report catalogue's work copy of the payables, as it declares it:
  // without indexes.
  s.copy(QStringLiteral("mestre1"), QStringLiteral("CONTAS PAGAR"), QStringLiteral("mestre2"), db::Schema::CopyIndexes::None);
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_SerieDe120Contas", serie);
  benchsupport::registerPerBackend("BM_PagamentoComLancamento", pagamento);
  for (const auto& [backend, nome] : benchsupport::backends())
    for (int rows : {10000, 100000, 1000000})
      for (const auto& [what, run] : {std::pair<const char*, Preparo>{"BM_PreparacaoContas", preparacao},
                                      std::pair<const char*, Preparo>{"BM_PreparacaoContas_Comandos", preparacaoComandos}})
        benchmark::RegisterBenchmark((std::string(what) + '/' + nome + '/' + std::to_string(rows)).c_str(),
                                     [run, backend = backend, rows](benchmark::State& st) { run(st, backend, rows); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
  // Keeps the times for the ratios below, while the reporter wrapped around it counts the errors
  // for the exit code.
  benchsupport::MedianReporter times;
  benchsupport::ErrorCountingReporter reporter(&times);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [backend, nome] : benchsupport::backends())
    for (const char* rows : {"10000", "100000", "1000000"}) {
      // Has to rebuild the names exactly as registered above, benchmark/backend/rows, for the two
      // times to be found.
      const std::string n = std::string(nome) + '/' + rows;
      benchsupport::printRatio(times, "payables staged for a report, " + n + ": the layer against its statements",
                               "BM_PreparacaoContas/" + n, "BM_PreparacaoContas_Comandos/" + n, 2);
    }
  return benchsupport::finish(reporter);
}

// The receivable titles, embedded and on PostgreSQL (when TARVENDO_PG_PORT
// and the other TARVENDO_PG_ variables name a server): loading a paid title
// whose register is the last of 100 open registers onto the receivable
// form (under 100 ms), and the code "&Novo" offers over 100,000 titles of
// two companies (under 50 ms).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/issuing_company.h"
#include "finance/cash_registers_record.h"
#include "finance/receivable_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"

namespace {

// Measures two steps of the receivable form on a database filled with 100 cash registers and
// 100,000 titles. carga reads one paid title and works out the form's contents from it; novo asks
// for the next free code. Both build their own Carteira before the timed loop, which installs the
// tables, sets the process-wide user and company and inserts the rows by SQL. The company must be
// set before its filter is taken, and the schemas declared before a Carteira is built.
constexpr int Caixas = 100, Titulos = 100000;
// Empresa is the company logged in and owns the titles with an even number; Outra owns the odd
// ones, which the searches have to leave out.
const QString Empresa = QStringLiteral("11222333000181"), Outra = QStringLiteral("99888777000166");

struct Carteira {
  QTemporaryDir dir;

  explicit Carteira(db::Backend backend) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre4"), QStringLiteral("mestre5")});
    // After this move d is empty, so the inserts below go through bnc().
    benchsupport::adoptWithKeys(std::move(d),
                                {{"BNC", "mestre1"}, {"BNC1", "mestre"}, {"BNC5", "mestre4"}, {"logevento", "mestre5"}});
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 2;
    const bool pg = backend == db::Backend::Postgres;
    // Both forms give one column g running from 1 to n, so the same SELECT text serves either
    // backend.
    const auto serie = [pg](int n) {
      return pg ? QStringLiteral("generate_series(1, %1) g").arg(n)
                : QStringLiteral("(WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < %1) SELECT g FROM s)")
                      .arg(n);
    };
    const QString texto = pg ? QStringLiteral("g::text") : QStringLiteral("CAST(g AS TEXT)");
    bnc().database().executeNative(
        QStringLiteral("INSERT INTO mestre1.\"caixas\" (\"descricao\", \"banco\", \"conta\", \"centro de custo\", \"cnpj\") "
                       "SELECT 'CAIXA ' || %1, '341', 'C' || %1, '3.1', '%2' FROM %3")
            .arg(texto, Empresa, serie(Caixas)));
    // Every other title the other company's; the company's codes are five
    // digits, note titles among them.
    bnc().database().executeNative(
        QStringLiteral("INSERT INTO mestre1.\"contas a receber\" (\"codigo\", \"cnpj\", \"valor desta parcela\", \"pago\") "
                       "SELECT CASE WHEN g % 10 = 0 THEN %1 || '/1NFE' ELSE %2 END, "
                       "CASE WHEN g % 2 = 0 THEN '%3' ELSE '%4' END, 100, %5 FROM %6")
            .arg(texto,
                 pg ? QStringLiteral("lpad(g::text, 6, '0')")
                    : QStringLiteral("substr('000000' || g, -6, 6)"),
                 Empresa, Outra, pg ? QStringLiteral("false") : QStringLiteral("0"), serie(Titulos)));
    // Brings the planner's statistics up to date after the bulk insert, before a search is timed.
    bnc().database().executeNative(QStringLiteral("ANALYZE mestre1.\"contas a receber\""));
  }
  ~Carteira() { db::connections().closeAll(); }
  const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
  const db::Connection& bnc5() { return db::connections().get(QStringLiteral("BNC5")); }
};

// A paid title of the last register: the list walked through all 100.
void carga(benchmark::State& state, db::Backend backend) {
  Carteira c(backend);
  // The condition's text is appended to the WHERE clause below, so its parameters must follow the
  // statement's own.
  const db::SqlCondition filtro = common::empresa().filtrocnpj();
  finance::TelaAntes antes;
  // Listed once, outside the timed loop, so the measurement covers reading the title and filling
  // the form but not listing the registers.
  antes.caixas = finance::listacaixas(c.bnc());
  // Title 000002 suits this test: 2 is even, so it belongs to Empresa, and it is no multiple of
  // 10, so its code has no note suffix. It is inserted unpaid like the others and is paid here
  // into register 100.
  c.bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = TRUE, CAIXA = ? WHERE CODIGO = '000002'") + filtro.sql,
                  db::Params{QString::number(Caixas)} + filtro.params);
  for (auto _ : state) {
    const std::optional<finance::Titulo> t = finance::letitulo(c.bnc(), QStringLiteral("000002"), filtro);
    if (!t) {
      state.SkipWithError("the title is missing");
      break;
    }
    const finance::TelaTitulo r = finance::preenchconta(c.bnc(), c.bnc5(), *t, antes, filtro, 0.33, 2);
    // The index counts from zero, so the last of 100 registers is 99. For this paid title the
    // register field is also expected to be disabled.
    if (r.caixaindice != Caixas - 1 || r.caixahabilitado) state.SkipWithError("the register was not found");
  }
}

void novo(benchmark::State& state, db::Backend backend) {
  Carteira c(backend);
  for (auto _ : state) {
    // The company's highest plain code is 099998, so 99999 is expected, without the leading zero.
    // Title 099999 is the other company's and 100000/1NFE is a note title; neither may move the
    // result.
    if (finance::proximocodigo(c.bnc(), common::empresa().filtrocnpj()) != QStringLiteral("99999"))
      state.SkipWithError("a wrong code");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // One shared schema object collects the tables of the three modules; it must be complete before
  // the benchmarks run, since Carteira installs from it.
  db::Schema& s = db::schema();
  finance::declareSchema(s);
  registers::declareSchema(s);
  security::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_CarregaTitulo100Caixas", carga);
  benchsupport::registerPerBackend("BM_NovoCodigo100000", novo);
  return benchsupport::runBenchmarks();
}

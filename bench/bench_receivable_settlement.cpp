// The receivable settlement, embedded and on PostgreSQL (when
// TARVENDO_PG_PORT and the other TARVENDO_PG_ variables name a server): a
// stored title settled in full with its cash-book posting and its
// commission row closed, in one transaction (under 50 ms).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/issuing_company.h"
#include "company/schema.h"
#include "finance/cash_registers_record.h"
#include "finance/receivable_settlement.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"

namespace {

// Times the settlement of one receivable title at a time, from the filled-in form to the saved
// result. Recebimentos prepares a database with a cash register, a seller and a client of that
// seller; baixa then inserts a fresh open title and its commission row with the clock stopped, and
// times gravatitulo alone. The form's values, the stored rows and the register have to agree on
// client, account, cost centre and amount, so a change to one of them must be carried to the
// others.
const QString Empresa = QStringLiteral("11222333000181");

struct Recebimentos {
  QTemporaryDir dir;
  // The code gravacaixa returned for the register; baixa needs it to name the register on the
  // form.
  qint64 caixa = 0;

  explicit Recebimentos(db::Backend backend) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre4"), QStringLiteral("mestre5")});
    benchsupport::adoptWithKeys(std::move(d),
                                {{"BNC", "mestre1"}, {"BNC1", "mestre"}, {"BNC5", "mestre4"}, {"logevento", "mestre5"}});
    // User and company are process-wide state, set before gravacaixa and gravatitulo are called.
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 1;
    finance::FichaCaixa f;
    f.codigo = QStringLiteral("0");
    f.descricao = QStringLiteral("LOJA");
    f.banco = QStringLiteral("341");
    f.conta = QStringLiteral("1111");
    f.centrocusto = QStringLiteral("3.1");
    // The four balances are text fields like the rest of the form, and start at zero.
    for (QString* s : {&f.saldoinicial, &f.saldoatual, &f.saldoinicialtitular, &f.saldoatualtitular}) *s = QStringLiteral("0");
    // The register is created by the program's own routine rather than by a plain INSERT, and the
    // code it returns is kept instead of being assumed.
    caixa = finance::gravacaixa(bnc(), f, 0, Empresa, true, std::nullopt).codigo;
    bnc().execute(QStringLiteral("INSERT INTO VENDEDOR ([CODIGO DO VENDEDOR], VENDEDOR) VALUES ('00007', 'JOAO')"));
    // The client points to seller 00007, the same one the commission rows name.
    bnc().execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, vendedor) VALUES ('00042', 'ACME', '00007')"));
  }
  ~Recebimentos() { db::connections().closeAll(); }
  const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return db::connections().get(QStringLiteral("BNC1")); }
};

void baixa(benchmark::State& state, db::Backend backend) {
  Recebimentos r(backend);
  finance::PedidoGravacao p;
  // A reference into p, not a copy: setting f.codigo in the loop changes the request that
  // gravatitulo receives.
  finance::FichaTitulo& f = p.ficha;
  f.codigocliente = QStringLiteral("00042");
  f.datapagamento = QStringLiteral("12/03/2026");
  f.contacaixa = QStringLiteral("1111");
  f.centrocusto = QStringLiteral("3.1");
  // Amount due, total and cash are all 100, equal to the stored title's total, which makes this a
  // settlement in full.
  f.parcela = f.totalapagar = f.dinheiro = QStringLiteral("100");
  p.pago = true;
  // Code and description joined by a hyphen, for example 1-LOJA when the register's code is 1.
  p.caixa = QStringLiteral("%1-LOJA").arg(r.caixa);
  p.nomecliente = QStringLiteral("ACME");
  int n = 0;
  for (auto _ : state) {
    // A title can be settled in full just once, so each iteration needs a new one; its two inserts
    // stay out of the measured time.
    state.PauseTiming();
    // Codes run 00001, 00002 and so on. They can restart at 1 whenever the function is called
    // again, because each call builds a new database.
    f.codigo = QStringLiteral("%1").arg(++n, 5, 10, QLatin1Char('0'));
    r.bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, cnpj, [CODIGO CLIENTE], [VALOR TOTAL A PAGAR], "
                                   "PAGO) VALUES (?, ?, '00042', 100, FALSE)"),
                    {f.codigo, Empresa});
    // LANCAMENTO carries the title's code, which ties the commission row to the title.
    r.bnc().execute(QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, cnpj) VALUES ('00007', ?, ?)"),
                    {f.codigo, Empresa});
    state.ResumeTiming();
    const finance::ResultadoGravacao g = finance::gravatitulo(r.bnc(), r.bnc1(), p, {}, {}, Empresa, true,
                                                              QDate(2026, 3, 12), QStringLiteral("Contas a Receber"));
    // Both results are checked: the title must be saved and its cash-book posting made, or the
    // time would stand for less work than intended.
    if (g.fim != finance::FimGravacao::Salvo || g.caixa.lancamento != finance::Lancamento::Lancado)
      state.SkipWithError("the settlement did not go through");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The five modules add their tables to one shared schema, which Recebimentos later installs
  // from, so they are declared before the run.
  db::Schema& s = db::schema();
  company::declareSchema(s);
  finance::declareSchema(s);
  registers::declareSchema(s);
  sales::declareSchema(s);
  security::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_BaixaComLancamento", baixa);
  return benchsupport::runBenchmarks();
}

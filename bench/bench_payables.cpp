// The payables, embedded and on PostgreSQL (when TARVENDO_PG_PORT and the
// other TARVENDO_PG_ variables name a server): a 120-entry series of fixed
// payables written into a company's table (under 1 s), and a stored
// payable paid in full with its cash-book posting in one transaction; and
// 50,000 payables staged for a report into the report catalogue's work
// table, embedded (under 1 s).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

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
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "security/logged_user.h"
#include "security/schema.h"

namespace {

const QString Empresa = QStringLiteral("11222333000181");

struct Pagamentos {
  QTemporaryDir dir;
  qint64 caixa = 0;

  explicit Pagamentos(db::Backend backend) {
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
    for (QString* s : {&f.saldoinicial, &f.saldoatual, &f.saldoinicialtitular, &f.saldoatualtitular}) *s = QStringLiteral("0");
    caixa = finance::gravacaixa(bnc(), f, 0, Empresa, true, std::nullopt).codigo;
  }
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
    s.origem = QStringLiteral("%1").arg(++n, 5, 10, QLatin1Char('0'));
    if (finance::lancaserie(p.bnc(), s, Empresa, QDate(2026, 1, 5)).lancadas != 120) state.SkipWithError("the series was not written");
  }
}

void pagamento(benchmark::State& state, db::Backend backend) {
  Pagamentos r(backend);
  finance::PedidoConta p;
  finance::FichaConta& f = p.ficha;
  f.codigocedente = QStringLiteral("00012");
  f.datavencimento = QStringLiteral("10/03/2026");
  f.datapagamento = QStringLiteral("12/03/2026");
  f.centrocusto = QStringLiteral("3.1");
  f.parcela = f.totalapagar = f.dinheiro = QStringLiteral("100");
  p.caixa = QStringLiteral("%1-LOJA").arg(r.caixa);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.codigo = QStringLiteral("%1").arg(++n, 5, 10, QLatin1Char('0'));
    r.bnc().execute(QStringLiteral("INSERT INTO [CONTAS PAGAR] (CODIGO, cnpj, [VALOR TOTAL A PAGAR], PAGO) VALUES (?, ?, 100, FALSE)"),
                    {f.codigo, Empresa});
    state.ResumeTiming();
    const finance::ResultadoConta g = finance::gravaconta(r.bnc(), r.bnc1(), p, {}, {}, Empresa, true, QDate(2026, 3, 12),
                                                          QStringLiteral("Contas a Pagar"));
    if (g.fim != finance::FimConta::Salvo || !g.lancado)
      state.SkipWithError(qPrintable(QStringLiteral("the payment did not go through: ") + g.caixa.aviso + g.texto));
  }
}

// Every payable of March due in the period, half of them paid, staged
// afresh each time as a report does after emptying the work table.
void preparacao(benchmark::State& state, db::Backend backend) {
  Pagamentos p(backend);
  {
    db::Transaction tx(*db::connections().database());
    for (int i = 0; i < 50000; ++i)
      p.bnc().execute(QStringLiteral("INSERT INTO [CONTAS PAGAR] (CODIGO, cnpj, [DATA VENCIMENTO], [CODIGO DO CEDENTE], "
                                     "[CENTRO DE CUSTO], [VALOR TOTAL A PAGAR], PAGO, VENCIDO) VALUES (?, ?, ?, ?, '3.1', 100, ?, FALSE)"),
                      {QString::number(i), Empresa, QDateTime(QDate(2026, 3, 1 + i % 31), QTime(0, 0)),
                       QStringLiteral("%1").arg(i % 500, 5, 10, QLatin1Char('0')), i % 2 == 0});
    tx.commit();
  }
  const db::Connection& bnc3 = db::connections().get(QStringLiteral("BNC3"));
  for (auto _ : state) {
    bnc3.execute(QStringLiteral("DELETE FROM [CONTAS PAGAR]"));
    finance::copiacontaspagar(p.bnc(), finance::RelatorioPagar::Todas, QDate(2026, 3, 1), QDate(2026, 3, 31), QString(),
                              common::empresa().filtrocnpj());
  }
  if (db::toInteger(bnc3.scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS PAGAR]"))) != 50000)
    state.SkipWithError("the payables were not staged");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  db::Schema& s = db::schema();
  company::declareSchema(s);
  finance::declareSchema(s);
  security::declareSchema(s);
  // The report catalogue's work copy of the payables, as it declares it.
  s.copy(QStringLiteral("mestre1"), QStringLiteral("CONTAS PAGAR"), QStringLiteral("mestre2"));
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_SerieDe120Contas", serie);
  benchsupport::registerPerBackend("BM_PagamentoComLancamento", pagamento);
  benchsupport::registerPerBackend("BM_Preparacao50000Contas", preparacao);
  return benchsupport::runBenchmarks();
}

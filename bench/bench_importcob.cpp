// The bank return import, embedded and on PostgreSQL (when TARVENDO_PG_PORT
// and the other TARVENDO_PG_ variables name a server): a file of 5,000
// settled titles, each with its tariff, read, matched against 100,000
// receivables and applied with their history rows and cash postings
// (under 3 s).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/issuing_company.h"
#include "company/schema.h"
#include "finance/cash_registers_record.h"
#include "finance/return_import_record.h"
#include "finance/return_lines.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"

namespace {

const QString Empresa = QStringLiteral("11222333000181");
constexpr int Contas = 100000;
constexpr int Linhas = 5000;

struct Base {
  QTemporaryDir dir;
  qint64 caixa = 0;

  explicit Base(db::Backend backend) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre5")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}, {"logevento", "mestre5"}});
    db::fillReferenceData(*db::connections().database(), db::schema().tables());
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 1;
    finance::FichaCaixa f;
    f.codigo = QStringLiteral("0");
    f.descricao = QStringLiteral("LOJA");
    f.banco = QStringLiteral("341");
    f.centrocusto = QStringLiteral("3.1");
    for (QString* s : {&f.saldoinicial, &f.saldoatual, &f.saldoinicialtitular, &f.saldoatualtitular}) *s = QStringLiteral("0");
    caixa = finance::gravacaixa(bnc(), f, 0, Empresa, true, std::nullopt).codigo;
    db::Transaction tr(*db::connections().database());
    for (int i = 1; i <= Contas; ++i)
      bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, TITULO, cnpj, [NOME CLIENTE], CAIXA, PAGO) "
                                   "VALUES (?, ?, ?, 'ACME', ?, FALSE)"),
                    {QString::number(i), QStringLiteral("%1-7").arg(10000000 + i), Empresa, QString::number(caixa)});
    tr.commit();
  }
  ~Base() { db::connections().closeAll(); }
  const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return db::connections().get(QStringLiteral("BNC1")); }
};

void importa(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  int rodada = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each round settles titles no earlier round touched.
    std::vector<financetest::TituloTeste> titulos(Linhas);
    for (int i = 0; i < Linhas; ++i)
      titulos[size_t(i)].nossonumero = QStringLiteral("%1").arg(10000000 + rodada * Linhas + i + 1, 8, 10, QLatin1Char('0'));
    ++rodada;
    const QByteArray arquivo = financetest::arquivo341(titulos);
    finance::PedidoRetorno p;
    p.arquivo = QStringLiteral("/dados/CB%1.ret").arg(rodada);
    p.centrocusto = QStringLiteral("3.1");
    p.lancarnocaixa = true;
    p.cnpj = Empresa;
    state.ResumeTiming();
    const finance::ResultadoRetorno r = finance::aplicaretorno(b.bnc(), b.bnc1(), nullptr, finance::leretorno(arquivo), p);
    if (r.totais.liquidados != Linhas) state.SkipWithError("not every title was settled");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  db::Schema& s = db::schema();
  company::declareSchema(s);
  finance::declareSchema(s);
  security::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_ImportaRetorno", importa, 3);
  return benchsupport::runBenchmarks();
}

// The bank return import, embedded and on PostgreSQL (when TARVENDO_PG_PORT
// and the other TARVENDO_PG_ variables name a server): a file of 10,000
// settled titles, each with its tariff, read, matched against 10^5 and
// 10^6 receivables and applied with their history rows and cash postings.
// BM_ImportaRetorno's receivables hold the number with a check digit after
// it ("10000001-7", found by the start of TITULO); BM_ImportaRetornoExato's
// hold the our-number alone, as the wallets write it ("10000001").
// The import reads only the titles the file names: the peak memory it adds
// (the counter "MB") stays the same whatever the receivables table holds.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_memory.h"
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
constexpr int Linhas = 10000;

struct Base {
  QTemporaryDir dir;
  qint64 caixa = 0;

  Base(db::Backend backend, int contas, bool exato) {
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
    // TITULO "10000001-7": the number and a check digit after it; or the number alone.
    const bool pg = backend == db::Backend::Postgres;
    const QString digito = exato ? QString() : QStringLiteral(" || '-7'");
    db::connections().database()->executeNative(
        QStringLiteral("INSERT INTO mestre1.\"contas a receber\" (codigo, titulo, cnpj, \"nome cliente\", caixa, pago) "
                       "SELECT %1, %2, '%3', 'ACME', '%4', %5 FROM %6")
            .arg(pg ? QStringLiteral("g::text") : QStringLiteral("CAST(g AS TEXT)"),
                 (pg ? QStringLiteral("(10000000 + g)::text") : QStringLiteral("CAST(10000000 + g AS TEXT)")) + digito, Empresa,
                 QString::number(caixa), pg ? QStringLiteral("false") : QStringLiteral("0"), benchsupport::numberedRows(backend, contas)));
    db::connections().database()->executeNative(QStringLiteral("ANALYZE mestre1.\"contas a receber\""));
  }
  ~Base() { db::connections().closeAll(); }
  const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return db::connections().get(QStringLiteral("BNC1")); }
};

void importa(benchmark::State& state, db::Backend backend, int contas, bool exato) {
  Base b(backend, contas, exato);
  int rodada = 0;
  double pico = 0;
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
    const finance::ArquivoRetorno lido = finance::leretorno(arquivo);
    benchsupport::zerapico();
    const double antes = benchsupport::picoMB();
    state.ResumeTiming();
    const finance::ResultadoRetorno r = finance::aplicaretorno(b.bnc(), b.bnc1(), nullptr, lido, p);
    state.PauseTiming();
    pico = std::max(pico, benchsupport::picoMB() - antes);
    state.ResumeTiming();
    if (r.totais.liquidados != Linhas) state.SkipWithError("not every title was settled");
  }
  state.counters["MB"] = pico;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  db::Schema& s = db::schema();
  company::declareSchema(s);
  finance::declareSchema(s);
  security::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  for (int contas : {100000, 1000000})
    benchsupport::registerPerBackend(
        QStringLiteral("BM_ImportaRetorno/%1").arg(contas).toLatin1().constData(),
        [contas](benchmark::State& st, db::Backend b) { importa(st, b, contas, false); }, 2);
  benchsupport::registerPerBackend(
      "BM_ImportaRetornoExato/100000", [](benchmark::State& st, db::Backend b) { importa(st, b, 100000, true); }, 2);
  return benchsupport::runBenchmarks();
}

// Saving a note's lines as the OK press does after its header, embedded
// and on PostgreSQL (when TARVENDO_PG_PORT and the other TARVENDO_PG_
// variables name a server): a series U note of 100 goods lines and ten
// instalments gets its final rows, its receivables made anew and its
// products written off over 10,000 lots (100 products of 100 lots; three
// lots taken per line). Target: under 300 ms. Each run is undone after it
// is measured.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_note_rows.h"
#include "bench_server.h"
#include "finance/schema.h"
#include "fiscal/final_items_record.h"
#include "fiscal/note_receivables_record.h"
#include "fiscal/schema.h"
#include "fiscal/stock_writeoff_record.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "purchasing/schema.h"
#include "registers/schema.h"
#include "sales/schema.h"

namespace {

constexpr int Lotes = 10000;
constexpr int Linhas = 100;
const QString Numero = QStringLiteral("000123");
const QString Empresa = QStringLiteral("11222333000181");

struct Base {
  QTemporaryDir dir;
  fiscal::PedidoDeBaixa baixa;
  fiscal::NotaReceber contas;
  fiscal::ItensFinais itens;

  explicit Base(db::Backend backend) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre"), QStringLiteral("mestre1")});
    benchsupport::fillLots(*d, Lotes, Linhas);
    benchsupport::fillCashRegister(*d, Empresa, 1000);
    if (backend == db::Backend::Postgres) d->executeNative(QStringLiteral("ANALYZE mestre1.\"lotes de materiais\""));
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}});

    // The note's working lines: three units of each product, from its
    // oldest lot on.
    const db::Connection& bnc1 = db::connections().get(QStringLiteral("BNC1"));
    for (int p = 0; p < Linhas; ++p) {
      const QString produto = QStringLiteral("%1").arg(p, 5, 10, QChar(u'0'));
      const QString proprio = QStringLiteral("L%1").arg(p, 6, 10, QChar(u'0'));
      const QVariant id = bnc1.scalar(
          QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], [DESCRIÇÃO], LOTE, "
                         "QUANTIDADE, [VALOR UNITÁRIO], total, IMPOSTO, NCM, servico) "
                         "VALUES (?, 1, ?, 'EXTINTOR PQS 4KG', ?, 3, 10, 30, 18, '84241000', FALSE) RETURNING id"),
          {Numero, produto, proprio});
      baixa.linhas.push_back({id.toLongLong(), Numero, produto, proprio, 3, QStringLiteral("00042-0001")});
    }
    baixa.cnpjempresa = Empresa;
    baixa.agora = QDateTime(QDate(2024, 3, 15), QTime(10, 0));

    itens.numero = Numero;
    itens.tiponota = 1;

    contas.tiponota = 1;
    contas.numero = Numero;
    contas.emissao = QDate(2024, 3, 15);
    contas.cliente = QStringLiteral("00042");
    contas.total = db::Money::fromUnits(3000);
    contas.cnpjempresa = Empresa;
    for (int k = 0; k < 10; ++k)
      contas.parcelas[size_t(k)] = {db::Money::fromUnits(300), QDate(2024, 4, 15).addMonths(k), QStringLiteral("1-BRADESCO"),
                                    QStringLiteral("09-SIMPLES")};
  }
  ~Base() { db::connections().closeAll(); }
};

void salva(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
  const db::Connection& bnc1 = db::connections().get(QStringLiteral("BNC1"));
  const db::SqlCondition filtro = db::companyFilter(Empresa);
  bool falhou = false;
  const fiscal::FalhaConta falha = [&falhou](int, const platform::NumberedError&) {
    falhou = true;
    return true;
  };
  for (auto _ : state) {
    db::Transaction t(bnc.database());
    fiscal::gravaitensfinais(bnc, b.itens);
    fiscal::apagacontas(bnc, Numero, 1, Empresa, filtro, falha);
    if (fiscal::geracontas(bnc, bnc1, b.contas, 10, filtro, falha).gravadas != 10) state.SkipWithError("an instalment is missing");
    const fiscal::BaixaDaNota r = fiscal::baixaestoquenota(bnc, bnc1, b.baixa);
    if (r.resultado != fiscal::BaixaDaNota::Baixada || r.movimentos != 3 * Linhas)
      state.SkipWithError("the write-off did not go through");
    state.PauseTiming();
    t.rollback();
    state.ResumeTiming();
  }
  if (falhou) state.SkipWithError("a step failed");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  registers::declareSchema(db::schema());
  purchasing::declareSchema(db::schema());
  finance::declareSchema(db::schema());
  sales::declareSchema(db::schema());
  fiscal::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_NotaDe100LinhasDezParcelasSobre10000Lotes", salva, 20);
  return benchsupport::runBenchmarks();
}

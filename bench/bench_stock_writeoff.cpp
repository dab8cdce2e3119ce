// The stock write-off of a saved note over 10,000 lots, embedded and on
// PostgreSQL (when TARVENDO_PG_PORT and the other TARVENDO_PG_ variables
// name a server): one line that empties all 10,000 lots of its product
// (10,000 movements), within 1.2 times its floor on the server and 1.5
// embedded, and a note of 100 lines whose products hold 100 lots each
// (three lots taken per line). The floor writes the same rows straight:
// the movements the write-off leaves, by one INSERT ... SELECT from a
// table of their copy, and the lots it empties, by one UPDATE, on the same
// tables with the same indexes and triggers. Each run is undone after it
// is measured, and on the server its dead rows vacuumed.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_note_rows.h"
#include "bench_ratio.h"
#include "bench_run.h"
#include "bench_server.h"
#include "fiscal/schema.h"
#include "fiscal/stock_writeoff_record.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "purchasing/schema.h"
#include "registers/schema.h"

namespace {

constexpr int Lotes = 10000;

// A run undone leaves the server the row versions it wrote, dead, in the
// tables and their indexes: cleared, as the server's own vacuum clears
// them, so that each run, the program's and the floor's, meets the tables
// as the first did, not the dead rows of the runs before it.
void desfeita(db::Database& d) {
  if (d.backend() == db::Backend::Postgres)
    d.executeNative(QStringLiteral("VACUUM mestre1.\"movimento estoque\", mestre1.\"lotes de materiais\", mestre1.materiais, "
                                   "mestre.\"movimento vendas notas\""));
}

struct Base {
  QTemporaryDir dir;
  fiscal::PedidoDeBaixa pedido;

  // `produtos` products of Lotes / produtos lots of 1 unit each, entered
  // on consecutive days, and one line per product of `quantidade` from its
  // oldest lot.
  Base(db::Backend backend, int produtos, double quantidade) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre"), QStringLiteral("mestre1")});
    const bool pg = backend == db::Backend::Postgres;
    benchsupport::fillLots(*d, Lotes, produtos);
    if (pg) d->executeNative(QStringLiteral("ANALYZE"));
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}});
    const db::Connection& bnc1 = db::connections().get(QStringLiteral("BNC1"));
    for (int p = 0; p < produtos; ++p) {
      const QString produto = QStringLiteral("%1").arg(p, 5, 10, QChar(u'0'));
      const QString proprio = QStringLiteral("L%1").arg(p, 6, 10, QChar(u'0'));
      const QVariant id = bnc1.scalar(
          QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], LOTE, QUANTIDADE) "
                         "VALUES ('000123', 1, ?, ?, ?) RETURNING id"),
          {produto, proprio, quantidade});
      pedido.linhas.push_back({id.toLongLong(), QStringLiteral("000123"), produto, proprio, quantidade,
                               QStringLiteral("00042-0001")});
    }
    pedido.cnpjempresa = QStringLiteral("11.111.111/0001-11");
    pedido.agora = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
  }
  ~Base() { db::connections().closeAll(); }

  void mede(benchmark::State& state, int movimentos) {
    db::ConnectionSet& c = db::connections();
    const db::Connection& bnc = c.get(QStringLiteral("BNC"));
    for (auto _ : state) {
      // The save around it, undone once measured.
      db::Transaction t(bnc.database());
      const fiscal::BaixaDaNota r = fiscal::baixaestoquenota(bnc, c.get(QStringLiteral("BNC1")), pedido);
      if (r.resultado != fiscal::BaixaDaNota::Baixada || r.movimentos != movimentos)
        state.SkipWithError("the write-off did not go through");
      state.PauseTiming();
      t.rollback();
      desfeita(bnc.database());
      state.ResumeTiming();
    }
  }
};

void todososlotes(benchmark::State& state, db::Backend backend) {
  Base b(backend, 1, Lotes);
  b.mede(state, Lotes);
}

// The movement's columns the write-off writes, as the table names them.
const QString& colunasdomovimento() {
  static const QString c = QStringLiteral(
      "\"codigo do produto\", \"numero da nota\", \"data do recebimento\", \"data do lancamento\", \"destino/origem\", "
      "\"nome destino\", \"tipo movimento\", quantidade, \"custo medio\", lote, \"centro de custo\", estoque, acumulo, "
      "transferido, \"preço de compra\", equipamento, tipo, capacidade, \"icms subst\", \"tipo nota\", \"cnpj nota\", "
      "\"baixa de\", \"baixa chave\", \"baixa vez\", devolve, devolvido");
  return c;
}

// The floor of todososlotes: the rows one write-off leaves, copied once into
// a table of their own, then written straight in each run.
void piso(benchmark::State& state, db::Backend backend) {
  Base b(backend, 1, Lotes);
  db::Database& d = db::connections().get(QStringLiteral("BNC")).database();
  const QString colunas = colunasdomovimento();
  db::Rows linhas;
  {
    db::Transaction t(d);
    const fiscal::BaixaDaNota r = fiscal::baixaestoquenota(db::connections().get(QStringLiteral("BNC")),
                                                           db::connections().get(QStringLiteral("BNC1")), b.pedido);
    if (r.resultado != fiscal::BaixaDaNota::Baixada || r.movimentos != Lotes)
      return state.SkipWithError("the write-off did not go through");
    linhas = d.selectNative(QStringLiteral("SELECT %1 FROM mestre1.\"movimento estoque\" ORDER BY id").arg(colunas));
    t.rollback();
  }
  d.executeNative(QStringLiteral("CREATE TEMP TABLE piso_movimentos AS SELECT %1 FROM mestre1.\"movimento estoque\" WHERE 1 = 0")
                      .arg(colunas));
  const qsizetype porlinha = qsizetype(linhas.values.size()) / std::max(1, linhas.rowCount);
  constexpr int PorInsercao = 20;
  for (int i = 0; i < linhas.rowCount; i += PorInsercao) {
    const int n = std::min(PorInsercao, linhas.rowCount - i);
    const QString linha = u'(' + QStringList(porlinha, QStringLiteral("?")).join(u',') + u')';
    d.executeNative(QStringLiteral("INSERT INTO piso_movimentos VALUES ") + QStringList(n, linha).join(u','),
                    db::Params(linhas.values.begin() + i * porlinha, linhas.values.begin() + (i + n) * porlinha));
  }
  if (backend == db::Backend::Postgres) d.executeNative(QStringLiteral("ANALYZE piso_movimentos"));
  const QString insere =
      QStringLiteral("INSERT INTO mestre1.\"movimento estoque\" (%1) SELECT %1 FROM piso_movimentos").arg(colunas);
  const QString esvazia = QStringLiteral(
      "UPDATE mestre1.\"lotes de materiais\" SET quantidade = quantidade - 1, movimentado = TRUE "
      "WHERE \"codigo do produto\" = '00000' AND quantidade > 0");
  for (auto _ : state) {
    db::Transaction t(d, db::Transaction::AllOrNothing);
    if (d.executeNative(insere) != Lotes || d.executeNative(esvazia) != Lotes) state.SkipWithError("the floor wrote other rows");
    state.PauseTiming();
    t.rollback();
    desfeita(d);
    state.ResumeTiming();
  }
}

void cemlinhas(benchmark::State& state, db::Backend backend) {
  Base b(backend, 100, 3);
  b.mede(state, 300);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  registers::declareSchema(db::schema());
  purchasing::declareSchema(db::schema());
  fiscal::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_BaixaDe10000Lotes", todososlotes, 10);
  benchsupport::registerPerBackend("BM_BaixaDe10000Lotes_Piso", piso, 10);
  benchsupport::registerPerBackend("BM_BaixaDe100LinhasSobre10000Lotes", cemlinhas, 20);
  benchsupport::MedianReporter times;
  benchsupport::ErrorCountingReporter reporter(&times);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [backend, sufixo] : benchsupport::backends())
    benchsupport::printRatio(times, std::string("one line emptying 10,000 lots against the same rows written straight (") + sufixo + ')',
                             std::string("BM_BaixaDe10000Lotes/") + sufixo, std::string("BM_BaixaDe10000Lotes_Piso/") + sufixo,
                             backend == db::Backend::Postgres ? 1.2 : 1.5);
  return benchsupport::finish(reporter);
}

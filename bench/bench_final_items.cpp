// The final item rows of a saved note (embedded database): a series U note
// of 50 working lines (30 goods, 20 services) replaced in its final tables,
// against the same 50 rows written by plain inserts of one prepared
// statement each in one transaction. The save should stay within three
// times the plain inserts. The save locks the services its lines name, so
// the services register is installed beside the fiscal tables, holding the
// note's twenty services.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "fiscal/final_items_record.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "registers/schema.h"

namespace {

constexpr int Bens = 30;
constexpr int Servicos = 20;
const QString Numero = QStringLiteral("000050");

struct Catalogo {
  QTemporaryDir dir;

  Catalogo() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(), {QStringLiteral("mestre"), QStringLiteral("mestre1")});
    {
      db::Transaction tx(*d);
      for (int i = Bens; i < Bens + Servicos; ++i)
        d->execute(QStringLiteral("mestre1"), QStringLiteral("INSERT INTO SERVICOS (CODIGO, DISCRIMINACAO) VALUES (?, 'SERVICO')"),
                   {QString::number(10000 + i)});
      // The note's header, which its save writes before its lines.
      d->execute(QStringLiteral("mestre1"), QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status) VALUES (?, FALSE)"), {Numero});
      for (int i = 0; i < Bens + Servicos; ++i)
        d->execute(QStringLiteral("mestre"),
                   QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], [DESCRIÇÃO], "
                                  "servico, QUANTIDADE, [VALOR UNITÁRIO], total, IMPOSTO, NCM, [linha pedido]) "
                                  "VALUES (?, 1, ?, 'LINHA', ?, 2, 15, 30, 18, '84241000', '3')"),
                   {Numero, QStringLiteral("%1").arg(i < Bens ? 20000 + i : 10000 + i), i >= Bens});
      tx.commit();
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}});
  }
  ~Catalogo() { db::connections().closeAll(); }
};

Catalogo* aberto = nullptr;

const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }

qint64 linhas(const char* tabela) {
  return bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QString::fromUtf8(tabela))).toLongLong();
}

void BM_NotaDe50LinhasGravada(benchmark::State& state) {
  fiscal::ItensFinais n;
  n.numero = Numero;
  n.tiponota = 1;
  for (auto _ : state) fiscal::gravaitensfinais(bnc(), n);
  if (linhas("MOVIMENTOS VENDAS") != Bens || linhas("MOVIMENTO VENDAS SERVICOS") != Servicos)
    state.SkipWithError("the note's final rows came out wrong");
}
BENCHMARK(BM_NotaDe50LinhasGravada)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor: the same rows, deleted and written one plain insert each.
void BM_As50InsercoesDiretas(benchmark::State& state) {
  for (auto _ : state) {
    db::Transaction tx(bnc().database());
    bnc().execute(QStringLiteral("DELETE FROM [MOVIMENTOS VENDAS] WHERE [NUMERO NOTA] = ? AND status = FALSE"), {Numero});
    bnc().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS SERVICOS] WHERE [NUMERO NOTA] = ? AND status = FALSE"), {Numero});
    for (int i = 0; i < Bens + Servicos; ++i)
      bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO NOTA], [CODIGO DO PRODUTO], [DESCRIÇÃO], QUANTIDADE, "
                                   "[VALOR UNITÁRIO], total, status) VALUES (?, ?, 'LINHA', 2, 15, 30, FALSE)")
                        .arg(i < Bens ? QStringLiteral("MOVIMENTOS VENDAS") : QStringLiteral("MOVIMENTO VENDAS SERVICOS")),
                    {Numero, QString::number(i)});
    tx.commit();
  }
}
BENCHMARK(BM_As50InsercoesDiretas)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  registers::declareSchema(db::schema());
  fiscal::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  aberto = new Catalogo;
  benchsupport::ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  delete aberto;
  return benchsupport::finish(reporter);
}

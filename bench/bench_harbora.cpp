// Harbora's update run: a run over every declared table with nothing to
// change (under 2 s embedded, 5 s on PostgreSQL), 10,000 MUNICIPIOS rows
// copied from an embedded origin (under 0.5 s), and a table of 1,000,000
// rows copied (under 20 s), and a catalog of 200 MB backed up into the
// day's folder (under 3 s). Argument 0: embedded destination; 1: the
// PostgreSQL cluster the environment names.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTime>

#include "bench_server.h"
#include "harbora/estado.h"
#include "harbora/manutencao.h"
#include "harbora/origem.h"
#include "harbora/transferencia.h"
#include "platform/db/installer.h"
#include "platform/db/money.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "wiring/wiring.h"

namespace {

struct Lados {
  QTemporaryDir pastaDestino, pastaOrigem, pasta;
  std::unique_ptr<db::Database> destino, origem;
};

bool prepara(benchmark::State& state, Lados& l) {
  const bool servidor = state.range(0) == 1;
  if (servidor && !benchsupport::postgresNamed()) {
    state.SkipWithError("no PostgreSQL cluster named (TARVENDO_PG_PORT)");
    return false;
  }
  l.destino = db::Database::open(
      benchsupport::freshDatabase(servidor ? db::Backend::Postgres : db::Backend::Sqlite, l.pastaDestino.path()));
  db::ServerSettings o;
  o.dataFolder = l.pastaOrigem.path();
  l.origem = db::Database::open(o);
  return true;
}

harbora::PedidoAtualizacao pedido(const Lados& l, const QStringList& escolhidas) {
  harbora::PedidoAtualizacao p;
  p.catalogos = harbora::catalogosdosistema();
  p.escolhidas = escolhidas;
  p.pasta = l.pasta.path();
  return p;
}

void BM_NadaAMudar(benchmark::State& state) {
  Lados l;
  if (!prepara(state, l)) return;
  db::install(*l.origem, db::schema(), harbora::catalogosdosistema());
  auto origem = harbora::Origem::abre(l.pastaOrigem.path(), {}, {});
  harbora::AJUSTEDEBASES(*l.destino, origem.get(), db::schema().tables(), db::procedures(), pedido(l, {}));
  for (auto _ : state) {
    const harbora::ResultadoAtualizacao r =
        harbora::AJUSTEDEBASES(*l.destino, origem.get(), db::schema().tables(), db::procedures(), pedido(l, {}));
    if (!r.tabelascriadas.isEmpty() || !r.colunasincluidas.isEmpty()) state.SkipWithError("a second run changed the structure");
  }
}
BENCHMARK(BM_NadaAMudar)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// `linhas` rows of a declared table in the origin, then copied over and over.
void copia(benchmark::State& state, const db::TableDef& t, const QStringList& colunas,
           const std::function<QVariantList(int)>& linha, int linhas) {
  Lados l;
  if (!prepara(state, l)) return;
  l.origem->createCatalog(t.catalog);
  db::installTables(*l.origem, {&t});
  for (int primeira = 0; primeira < linhas; primeira += 50000) {
    std::vector<QVariantList> lote;
    for (int i = primeira; i < std::min(linhas, primeira + 50000); ++i) lote.push_back(linha(i));
    db::Transaction tx(*l.origem);
    db::insertRows(*l.origem, t, colunas, lote);
    tx.commit();
  }
  db::prepareServer(*l.destino);
  l.destino->createCatalog(t.catalog);
  db::installTables(*l.destino, {&t});
  auto origem = harbora::Origem::abre(l.pastaOrigem.path(), {}, {});
  qint64 copiadas = 0;
  for (auto _ : state) copiadas = harbora::transferirdata(*l.destino, *origem, t, t.catalog);
  state.counters["linhas"] = double(copiadas);
  if (copiadas != linhas) state.SkipWithError("the copy left the wrong number of rows");
}

void BM_Municipios(benchmark::State& state) {
  const db::TableDef* t = db::schema().find(QStringLiteral("mestre1"), QStringLiteral("MUNICIPIOS"));
  copia(state, *t, {QStringLiteral("ind"), QStringLiteral("UF"), QStringLiteral("Nome_Município"), QStringLiteral("cidade")},
        [](int i) { return QVariantList{i, 35, QStringLiteral("MUNICÍPIO %1").arg(i), QStringLiteral("CIDADE D'ÁGUA %1").arg(i)}; },
        10000);
}
BENCHMARK(BM_Municipios)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MilhaoDeLinhas(benchmark::State& state) {
  const db::TableDef* t = db::schema().find(QStringLiteral("mestre1"), QStringLiteral("AGRUPA COMPONENTES"));
  copia(state, *t, {QStringLiteral("SERVICO"), QStringLiteral("VALOR")},
        [](int i) { return QVariantList{QStringLiteral("S%1").arg(i, 7, 10, QLatin1Char('0')), QVariant::fromValue(db::Money::fromUnits(i))}; },
        1000000);
}
BENCHMARK(BM_MilhaoDeLinhas)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Backup200MB(benchmark::State& state) {
  Lados l;
  if (!prepara(state, l)) return;
  const db::TableDef* t = db::schema().find(QStringLiteral("EMAILS"), QStringLiteral("EMAIL ENVIADO"));
  db::prepareServer(*l.destino);
  l.destino->createCatalog(t->catalog);
  db::installTables(*l.destino, {t});
  // 2,000 mails sent, each a body of 100 KB of letters that hardly
  // compress.
  QRandomGenerator gerador(109);
  for (int primeira = 0; primeira < 2000; primeira += 100) {
    std::vector<QVariantList> lote;
    for (int i = primeira; i < primeira + 100; ++i) {
      QString texto(100 * 1024, u'a');
      for (QChar& c : texto) c = QChar(u'a' + gerador.bounded(26));
      lote.push_back({QStringLiteral("cliente%1@exemplo.com.br").arg(i), QStringLiteral("ANA"),
                      QStringLiteral("Orçamento %1").arg(i), texto});
    }
    db::Transaction tx(*l.destino);
    db::insertRows(*l.destino, *t,
                   {QStringLiteral("Email"), QStringLiteral("enviado por"), QStringLiteral("Assunto"), QStringLiteral("conteudo")},
                   lote);
    tx.commit();
  }
  const QString pasta = harbora::pastadebackup(l.pasta.path());
  for (auto _ : state) {
    const harbora::ResultadoBackup r = harbora::backupgeral(*l.destino, pasta, {t->catalog}, l.pastaDestino.path(), QDateTime(QDate(2017, 9, 18), QTime(10, 30)));
    if (!r.ok()) state.SkipWithError(qPrintable(r.falhas().join(u'|')));
  }
}
BENCHMARK(BM_Backup200MB)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  wiring::declareSchema(db::schema());
  wiring::registerProcedures(db::procedures());
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}

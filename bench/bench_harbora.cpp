// Harbora's update run: a run over every declared table with nothing to
// change (under 2 s embedded, 5 s on PostgreSQL), 10,000 MUNICIPIOS rows
// copied from an embedded origin (under 0.5 s), and a table of 1,000,000
// rows copied (under 20 s), and a catalog backed up into the day's folder
// (under 3 s for 200 MB): mestre1 with every table it declares and their
// indexes, its stock movements 1,300,000 small rows, as years of a
// company's write-offs and purchases leave them (about 360 MB embedded;
// the counter MB gives the size). Argument 0: embedded destination; 1: the
// PostgreSQL cluster the environment names.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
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

// Members are destroyed in reverse order, so both databases close before their folders are
// removed. Keep the folders declared first.
struct Lados {
  QTemporaryDir pastaDestino, pastaOrigem, pasta;
  std::unique_ptr<db::Database> destino, origem;
};

// Opens both sides, the origin embedded whatever the argument. On false both pointers are still
// null, so the caller must return at once.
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

// Asks for every catalog of the system, with the chosen tables and a working folder that lives as
// long as l.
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
  // Only the origin gets the full structure here. The destination receives its own from the
  // untimed run below.
  db::install(*l.origem, db::schema(), harbora::catalogosdosistema());
  auto origem = harbora::Origem::abre(l.pastaOrigem.path(), {}, {});
  // This first run brings the destination into shape. Without it the first timed iteration would
  // include creating the tables, and the check in the loop would fail.
  harbora::AJUSTEDEBASES(*l.destino, origem.get(), db::schema().tables(), db::procedures(), pedido(l, {}));
  for (auto _ : state) {
    const harbora::ResultadoAtualizacao r =
        harbora::AJUSTEDEBASES(*l.destino, origem.get(), db::schema().tables(), db::procedures(), pedido(l, {}));
    if (!r.tabelascriadas.isEmpty() || !r.colunasincluidas.isEmpty()) state.SkipWithError("a second run changed the structure");
  }
}
// The two arguments reach prepara as state.range(0), so each is reported as a benchmark of its
// own.
BENCHMARK(BM_NadaAMudar)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// `linhas` rows of a declared table in the origin, then copied over and over.
void copia(benchmark::State& state, const db::TableDef& t, const QStringList& colunas,
           const std::function<QVariantList(int)>& linha, int linhas) {
  // The values that linha returns must follow the order of colunas. Everything up to the loop is
  // preparation and is not timed.
  Lados l;
  if (!prepara(state, l)) return;
  l.origem->createCatalog(t.catalog);
  db::installTables(*l.origem, {&t});
  // Rows go in by lots of 50,000, each with its own transaction, which bounds the memory a lot
  // takes: a million rows make 20 lots, while 10,000 make a single one cut short by std::min.
  for (int primeira = 0; primeira < linhas; primeira += 50000) {
    std::vector<QVariantList> lote;
    for (int i = primeira; i < std::min(linhas, primeira + 50000); ++i) lote.push_back(linha(i));
    db::Transaction tx(*l.origem);
    db::insertRows(*l.origem, t, colunas, lote);
    tx.commit();
  }
  // The destination needs the catalog and the table itself, as only the row transfer is called in
  // the loop.
  db::prepareServer(*l.destino);
  l.destino->createCatalog(t.catalog);
  db::installTables(*l.destino, {&t});
  // The folder is opened a second time, beside l.origem. The lots are already committed, so this
  // second reader sees them all.
  auto origem = harbora::Origem::abre(l.pastaOrigem.path(), {}, {});
  qint64 copiadas = 0;
  for (auto _ : state) copiadas = harbora::transferirdata(*l.destino, *origem, t, t.catalog);
  state.counters["linhas"] = double(copiadas);
  // copiadas keeps the count of the last iteration only, and that is the one checked.
  if (copiadas != linhas) state.SkipWithError("the copy left the wrong number of rows");
}

void BM_Municipios(benchmark::State& state) {
  // The result is dereferenced without a test, so the table must be among those main declares.
  const db::TableDef* t = db::schema().find(QStringLiteral("mestre1"), QStringLiteral("MUNICIPIOS"));
  // The names carry accents and an apostrophe, so the copy handles more than plain ASCII text.
  copia(state, *t, {QStringLiteral("ind"), QStringLiteral("UF"), QStringLiteral("Nome_Município"), QStringLiteral("cidade")},
        [](int i) { return QVariantList{i, 35, QStringLiteral("MUNICÍPIO %1").arg(i), QStringLiteral("CIDADE D'ÁGUA %1").arg(i)}; },
        10000);
}
BENCHMARK(BM_Municipios)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The keys are padded to seven digits, S0000000 to S0999999, and so all have the same length.
void BM_MilhaoDeLinhas(benchmark::State& state) {
  const db::TableDef* t = db::schema().find(QStringLiteral("mestre1"), QStringLiteral("AGRUPA COMPONENTES"));
  copia(state, *t, {QStringLiteral("SERVICO"), QStringLiteral("VALOR")},
        [](int i) { return QVariantList{QStringLiteral("S%1").arg(i, 7, 10, QLatin1Char('0')), QVariant::fromValue(db::Money::fromUnits(i))}; },
        1000000);
}
// A fixed single iteration means the million rows are loaded once and copied once, into a table
// just created. Left free, the library would repeat the body to settle on a count, loading the
// origin again each time.
BENCHMARK(BM_MilhaoDeLinhas)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BackupDoMestre1(benchmark::State& state) {
  Lados l;
  if (!prepara(state, l)) return;
  const QString catalogo = QStringLiteral("mestre1");
  db::prepareServer(*l.destino);
  db::install(*l.destino, db::schema(), {catalogo});
  // 1,300,000 movements of 2,000 products over 5,000 parties and twenty
  // years, a note naming three, each of its lot.
  const db::Backend b = l.destino->backend();
  const bool pg = b == db::Backend::Postgres;
  // 180 movements share a day, so 1,300,000 of them span about 7,222 days, a little under twenty
  // years.
  const QString dia = pg ? QStringLiteral("timestamp '2005-01-01' + (g / 180) * interval '1 day'")
                         : QStringLiteral("datetime('2005-01-01', '+' || (g / 180) || ' days')");
  // Builds the SQL for a zero-padded number: "g % 2000" with 5 becomes lpad((g % 2000)::text, 5,
  // '0') on PostgreSQL and printf('%05d', g % 2000) when embedded.
  const auto numero = [&](const QString& de, int casas) {
    return pg ? QStringLiteral("lpad((") + de + QStringLiteral(")::text, ") + QString::number(casas) + QStringLiteral(", '0')")
              : QStringLiteral("printf('%0") + QString::number(casas) + QStringLiteral("d', ") + de + u')';
  };
  // Both inserts share one transaction. The products are numbered by g - 1 so that, counting rows
  // from 1, they cover 00000 to 01999, the same codes that g % 2000 gives the movements.
  db::Transaction tx(*l.destino);
  // The products the movements name, first.
  l.destino->executeNative(QStringLiteral("INSERT INTO mestre1.materiais (\"codigo do produto\") SELECT %1 FROM %2")
                               .arg(numero(QStringLiteral("g - 1"), 5), benchsupport::numberedRows(b, 2000)));
  // For g = 1000 the row has product 01000, note 000000333, day 2005-01-06, party 01000, type E,
  // quantity 7 and lot L001000. The six pieces go in by one arg call, so the percent signs inside
  // them are not taken for markers.
  l.destino->executeNative(
      QStringLiteral("INSERT INTO mestre1.\"movimento estoque\" (\"codigo do produto\", \"numero da nota\", "
                     "\"data do recebimento\", \"data do lancamento\", \"destino/origem\", \"nome destino\", "
                     "\"tipo movimento\", quantidade, \"preço de compra\", \"custo medio\", lote, \"centro de custo\", "
                     "estoque, acumulo) SELECT %1, %2, %3, %3, %4, 'CLIENTE ' || %4, CASE WHEN g % 4 = 0 THEN 'E' ELSE 'S' END, "
                     "1 + g % 7, 10.5, 9.75, 'L' || %5, '3.1', 100 - g % 50, 0 FROM %6")
          .arg(numero(QStringLiteral("g % 2000"), 5), numero(QStringLiteral("g / 3"), 9), dia, numero(QStringLiteral("g % 5000"), 5),
               numero(QStringLiteral("g % 100000"), 6), benchsupport::numberedRows(b, 1300000)));
  tx.commit();
  // VACUUM cannot run inside a transaction block on PostgreSQL, so it has to follow the commit.
  if (pg) l.destino->executeNative(QStringLiteral("VACUUM ANALYZE mestre1.\"movimento estoque\""));
  // The folder is worked out once, and the moment passed below is fixed, so every iteration backs
  // up to the same place.
  const QString pasta = harbora::pastadebackup(l.pasta.path());
  for (auto _ : state) {
    const harbora::ResultadoBackup r =
        harbora::backupgeral(*l.destino, pasta, {catalogo}, l.pastaDestino.path(), QDateTime(QDate(2017, 9, 18), QTime(10, 30)));
    if (!r.ok()) state.SkipWithError(qPrintable(r.falhas().join(u'|')));
  }
  // pg_total_relation_size already counts a table's indexes, so taking only ordinary tables
  // (relkind 'r') leaves none out and counts none twice. The sum of bigints is numeric, hence the
  // cast. Embedded, the catalog is one file and its size is enough.
  state.counters["MB"] = double(pg ? l.destino->selectNative(QStringLiteral("SELECT sum(pg_total_relation_size(c.oid))::bigint FROM "
                                                                             "pg_class c JOIN pg_namespace n ON n.oid = "
                                                                             "c.relnamespace WHERE n.nspname = 'mestre1' AND "
                                                                             "c.relkind = 'r'"))
                                          .values.at(0)
                                          .toLongLong()
                                   : QFileInfo(l.destino->catalogFile(catalogo)).size()) /
                            (1024.0 * 1024.0);
}
BENCHMARK(BM_BackupDoMestre1)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The BENCHMARK lines register before main begins, but their bodies run only in runBenchmarks,
  // by which time the tables and procedures are declared.
  wiring::declareSchema(db::schema());
  wiring::registerProcedures(db::procedures());
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}

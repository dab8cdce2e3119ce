// The first start of the new program over an installation an earlier
// version left, holding 100,000 and 1,000,000 each of certificate lines
// (each its unit's), outgoing stock movements of series U notes (each its
// note's line) and NF-e instalment commission rows coded as a series U
// note's (each beside its receivable): the whole structure update, its
// steps carrying every such row, against the plain copy of the same rows
// (one INSERT ... SELECT per table into a table of its shape). Embedded and
// on PostgreSQL (when TARVENDO_PG_PORT and the other TARVENDO_PG_ variables
// name a server). The update's time grows as the rows do: its ratio to the
// copy at 1,000,000 rows is within 3 times the one at 100,000, or the
// benchmark reports an error.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "bench_server.h"
#include "core/schema_update.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "wiring/wiring.h"

namespace {

// The tables whose rows the earlier version stored, without the columns
// (and their indexes) added since.
struct Antiga {
  const char* catalogo;
  const char* tabela;
  QStringList novas;
};
const std::vector<Antiga>& antigas() {
  static const std::vector<Antiga> a{
      {"mestre5", "certificado dados", {QStringLiteral("indice unidade"), QStringLiteral("chave mangueira")}},
      {"mestre1", "MOVIMENTO ESTOQUE", {QStringLiteral("tipo nota"), QStringLiteral("cnpj nota")}},
      {"mestre1", "COMISSOES DE VENDA", {QStringLiteral("tipos anteriores")}}};
  return a;
}

db::TableDef semascolunas(const db::TableDef& t, const QStringList& fora) {
  db::TableDef r = t;
  const auto tem = [&fora](const QStringList& l) {
    return std::any_of(l.begin(), l.end(), [&fora](const QString& c) { return fora.contains(c, Qt::CaseInsensitive); });
  };
  std::erase_if(r.columns, [&fora](const db::ColumnDef& c) { return fora.contains(c.name, Qt::CaseInsensitive); });
  std::erase_if(r.indexes, tem);
  // The earlier version held no unique keys, event identities or final
  // rows over these tables: the update makes them.
  r.uniqueIndexes.clear();
  r.twins.clear();
  r.eventIdentities.clear();
  r.finalRule = {};
  return r;
}

QString tabela(const QString& catalogo, const QString& nome) {
  return db::quoteIdentifier(catalogo) + u'.' + db::quoteIdentifier(nome);
}

// The ratio of the update to the copy at each size, by backend.
QHash<QString, double>& razoes() {
  static QHash<QString, double> r;
  return r;
}

void atualizacao(benchmark::State& state, db::Backend backend, int n);

// A failure of the database is the benchmark's error.
void medida(benchmark::State& state, db::Backend backend, int n) {
  try {
    atualizacao(state, backend, n);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

void atualizacao(benchmark::State& state, db::Backend backend, int n) {
  QTemporaryDir dir;
  auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
  db::prepareServer(*d);
  db::install(*d, db::schema(), core::catalogosdoprograma());
  // The three tables as the earlier version declared them, and their plain copies.
  std::vector<db::TableDef> velhas, copias;
  for (const Antiga& a : antigas()) {
    const db::TableDef* t = db::schema().find(QLatin1String(a.catalogo), QString::fromUtf8(a.tabela));
    d->executeNative(QStringLiteral("DROP TABLE ") + tabela(t->catalog, t->name));
    velhas.push_back(semascolunas(*t, a.novas));
    copias.push_back(velhas.back());
    copias.back().name += QStringLiteral(" copia");
    copias.back().indexes.clear();
    copias.back().uniqueIndexes.clear();
  }
  for (const std::vector<db::TableDef>* l : {&velhas, &copias})
    for (const db::TableDef& t : *l) db::installTables(*d, {&t});
  // The structure update has never run: no digest, no step recorded.
  for (const char* t : {"ESTRUTURA", "PASSOS DE ATUALIZACAO"})
    d->executeNative(QStringLiteral("DELETE FROM ") + tabela(QStringLiteral("mestre5"), QLatin1String(t)));

  const QString g = benchsupport::numberedRows(backend, n), numero = benchsupport::paddedNumber(backend, 9);
  const bool pg = backend == db::Backend::Postgres;
  const QString texto = pg ? QStringLiteral("g::text") : QStringLiteral("CAST(g AS TEXT)");
  const QString metade = QStringLiteral("((g + 1) / 2)");
  const QString parcela = pg ? QStringLiteral("(2 - g % 2)::text") : QStringLiteral("CAST(2 - g % 2 AS TEXT)");
  const QString denota = QString(numero).replace(QLatin1String("g"), metade);
  const auto enche = [&](const QString& sql) {
    db::Transaction tx(*d);
    d->executeNative(sql);
    tx.commit();
  };
  enche(QStringLiteral("INSERT INTO %1 (\"cgc\", \"nome\") VALUES ('11.111.111/0001-11', 'EXTINTORES LTDA')")
            .arg(tabela(QStringLiteral("mestre1"), QStringLiteral("EMPRESA"))));
  // Ten units to an order, each with its certificate line.
  enche(QStringLiteral("INSERT INTO %1 (\"indice\", \"ordem retirada\", \"tipo\", \"numero no cliente\") "
                       "SELECT g, 'OR' || %2, 'PQS', 'S' || %3 FROM %4")
            .arg(tabela(QStringLiteral("mestre3"), QStringLiteral("NOVA HIDRO")),
                 pg ? QStringLiteral("(g / 10)::text") : QStringLiteral("CAST(g / 10 AS TEXT)"), texto, g));
  enche(QStringLiteral("INSERT INTO %1 (\"id\", \"ordem retirada\", \"tipo\", \"numero serie\") "
                       "SELECT g, 'OR' || %2, 'PQS', 'S' || %3 FROM %4")
            .arg(tabela(QStringLiteral("mestre5"), QStringLiteral("certificado dados")),
                 pg ? QStringLiteral("(g / 10)::text") : QStringLiteral("CAST(g / 10 AS TEXT)"), texto, g));
  // A series U note's line of one of a hundred lots, and the movement its
  // write-off made.
  const QString lote = pg ? QStringLiteral("'L' || (g % 100)::text") : QStringLiteral("'L' || CAST(g % 100 AS TEXT)");
  enche(
      QStringLiteral("INSERT INTO %1 (\"numero nota\", \"codigo do produto\", \"quantidade\", \"lote\", \"baixado\", \"status\") "
                     "SELECT %2, '00001', 1, %3, %4, %5 FROM %6")
          .arg(tabela(QStringLiteral("mestre1"), QStringLiteral("MOVIMENTOS VENDAS")), numero, lote,
               pg ? QStringLiteral("TRUE") : QStringLiteral("1"), pg ? QStringLiteral("FALSE") : QStringLiteral("0"), g));
  enche(QStringLiteral(
            "INSERT INTO %1 (\"id\", \"codigo do produto\", \"numero da nota\", \"data do lancamento\", \"tipo movimento\", "
            "\"quantidade\", \"lote\") SELECT g, '00001', %2, %3, 'S', 1, %4 FROM %5")
            .arg(tabela(QStringLiteral("mestre1"), QStringLiteral("MOVIMENTO ESTOQUE")), numero,
                 pg ? QStringLiteral("TIMESTAMP '2023-05-02 09:00:00' + g * INTERVAL '1 second'")
                    : QStringLiteral("datetime('2023-05-02 09:00:00', '+' || g || ' seconds')"),
                 lote, g));
  // NF-e of two instalments each: the note, its receivables under the NF-e's
  // mark, and its commission rows under a series U note's code.
  enche(QStringLiteral("INSERT INTO %1 (\"numero da nota\", \"status\", \"vendedor\", \"codigo do cliente\") "
                       "SELECT 'E' || %2, %3, '00001', '00007' FROM %4 WHERE %5")
            .arg(tabela(QStringLiteral("mestre1"), QStringLiteral("NOTAS")), denota,
                 pg ? QStringLiteral("TRUE") : QStringLiteral("1"), g, QStringLiteral("g % 2 = 1")));
  enche(QStringLiteral("INSERT INTO %1 (\"codigo\", \"numero da nota\", \"codigo do vendedor\", \"codigo cliente\") "
                       "SELECT 'E' || %2 || '/' || %3 || 'NFE', 'E' || %2, '00001', '00007' FROM %4")
            .arg(tabela(QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER")), denota, parcela, g));
  enche(QStringLiteral(
            "INSERT INTO %1 (\"id\", \"comissionado\", \"lancamento\", \"numero nota\", \"cliente\", \"total\", \"pago\") "
            "SELECT g, '00001', 'E' || %2 || '/' || %3, 'E' || %2, '00007', 25, %4 FROM %5")
            .arg(tabela(QStringLiteral("mestre1"), QStringLiteral("COMISSOES DE VENDA")), denota, parcela,
                 pg ? QStringLiteral("FALSE") : QStringLiteral("0"), g));
  if (pg)
    for (const auto& [catalogo, nome] : {std::pair{"mestre3", "NOVA HIDRO"},
                                         {"mestre5", "certificado dados"},
                                         {"mestre1", "MOVIMENTOS VENDAS"},
                                         {"mestre1", "MOVIMENTO ESTOQUE"},
                                         {"mestre1", "NOTAS"},
                                         {"mestre1", "CONTAS A RECEBER"},
                                         {"mestre1", "COMISSOES DE VENDA"}})
      d->executeNative(QStringLiteral("ANALYZE ") + tabela(QLatin1String(catalogo), QLatin1String(nome)));

  // The floor: the same rows copied as they stand, undone once measured.
  QElapsedTimer relogio;
  {
    db::Transaction tx(*d);
    relogio.start();
    for (size_t i = 0; i < velhas.size(); ++i)
      d->executeNative(QStringLiteral("INSERT INTO %1 SELECT * FROM %2")
                           .arg(tabela(copias[i].catalog, copias[i].name), tabela(velhas[i].catalog, velhas[i].name)));
    state.counters["copia_ms"] = double(relogio.nsecsElapsed()) / 1e6;
    tx.rollback();
  }
  double ms = 0;
  for (auto _ : state) {
    relogio.start();
    core::atualizaestrutura(*d, db::schema());
    ms = double(relogio.nsecsElapsed()) / 1e6;
    state.SetIterationTime(ms / 1e3);
  }
  // Every row carried.
  const auto conta = [&](const char* catalogo, const char* nome, const char* onde) {
    return db::toInteger(d->selectNative(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                             .arg(tabela(QLatin1String(catalogo), QString::fromUtf8(nome)), QLatin1String(onde)))
                             .values.at(0));
  };
  if (conta("mestre5", "certificado dados", "\"indice unidade\" IS NOT NULL") != n ||
      conta("mestre1", "MOVIMENTO ESTOQUE", "\"tipo nota\" = 1") != n ||
      conta("mestre1", "COMISSOES DE VENDA", "\"lancamento\" LIKE '%NFE'") != n) {
    state.SkipWithError("the update left rows of the earlier version uncarried");
    return;
  }
  const double razao = state.counters["copia_ms"] > 0 ? ms / state.counters["copia_ms"] : 0;
  state.counters["razao"] = razao;
  const QString chave = QString::fromLatin1(pg ? "postgres" : "sqlite");
  if (n == 100000) razoes()[chave] = razao;
  if (n == 1000000 && razoes().contains(chave) && razoes()[chave] > 0) {
    const double cresce = razao / razoes()[chave];
    std::printf("%s: the update against the copy, %.1f at 100,000 rows and %.1f at 1,000,000: %.2f times\n", qPrintable(chave),
                razoes()[chave], razao, cresce);
    if (cresce > 3) state.SkipWithError("the update grows faster than the rows it carries");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  wiring::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  for (const int n : {100000, 1000000})
    for (const auto& [backend, nome] : benchsupport::backends())
      benchmark::RegisterBenchmark(
          QStringLiteral("BM_AtualizacaoDeUmaVersaoAnterior/%1/%2").arg(QLatin1String(nome)).arg(n).toUtf8().constData(),
          [backend = backend, n](benchmark::State& st) { medida(st, backend, n); })
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime()
          ->Iterations(1);
  return benchsupport::runBenchmarks();
}

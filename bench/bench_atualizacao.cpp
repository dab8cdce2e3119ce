// The first start of the new program over an installation an earlier
// version left, of two companies, holding 100,000 and 1,000,000 each of
// certificate lines (each its unit's), outgoing stock movements of series U
// notes (each its note's line), NF-e instalment commission rows coded as a
// series U note's (each beside its receivable), the cash book's receipts of
// those receivables and payables; and rows to decide: of one code in a
// hundred, receivables and payables stored twice, the older one paid; of one
// NF-e number in a hundred, a note of that number in the other company too,
// whose commission rows only their day and total tell apart. The earlier
// version had neither the columns added since nor any unique key or final
// rule: the whole structure update makes them, its steps carrying every
// such row, against the plain copy of the same rows into tables of their
// shape with every index the update leaves them (one INSERT ... SELECT per
// table), measured in the same run. Embedded and on PostgreSQL (when
// TARVENDO_PG_PORT and the other TARVENDO_PG_ variables name a server).
// The update grows as the rows do: at 1,000,000 rows within 12 times its
// time at 100,000 (or, where the copy itself grew more than 10 times, the
// machine slower or the database's own cost per row higher, within 1.2
// times the copy's growth); on PostgreSQL at 1,000,000 rows within 10 times
// the copy; otherwise the benchmark reports an error.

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

const QString EmpresaA = QStringLiteral("11.111.111/0001-11");
const QString EmpresaB = QStringLiteral("22.222.222/0001-22");

// The tables whose rows the earlier version stored, with the columns
// added since.
struct Antiga {
  const char* catalogo;
  const char* tabela;
  QStringList novas;
};
const std::vector<Antiga>& antigas() {
  static const std::vector<Antiga> a{
      {"mestre3", "NOVA HIDRO", {}},
      {"mestre5", "certificado dados", {QStringLiteral("indice unidade"), QStringLiteral("chave mangueira")}},
      {"mestre1", "MOVIMENTOS VENDAS", {}},
      {"mestre1", "MOVIMENTO ESTOQUE", {QStringLiteral("tipo nota"), QStringLiteral("cnpj nota")}},
      {"mestre1", "NOTAS", {}},
      {"mestre1", "CONTAS A RECEBER", {}},
      {"mestre1", "COMISSOES DE VENDA", {QStringLiteral("tipos anteriores")}},
      {"mestre1", "CONTAS PAGAR", {}},
      {"mestre", "CAIXA", {QStringLiteral("evento")}}};
  return a;
}

// The table without those columns and what names them: as the earlier
// version declared it, with neither unique keys nor final rows.
db::TableDef semascolunas(const db::TableDef& t, const QStringList& fora) {
  db::TableDef r = t;
  const auto tem = [&fora](const QStringList& l) {
    return std::any_of(l.begin(), l.end(), [&fora](const QString& c) { return fora.contains(c, Qt::CaseInsensitive); });
  };
  std::erase_if(r.columns, [&fora](const db::ColumnDef& c) { return fora.contains(c.name, Qt::CaseInsensitive); });
  std::erase_if(r.indexes, tem);
  std::erase_if(r.digitsIndexes, [&](const db::TableDef::DigitsIndex& i) { return tem(i.leading) || tem({i.column}); });
  std::erase_if(r.positiveIndexes, [&](const db::TableDef::PositiveIndex& i) { return tem(i.columns) || tem({i.column}); });
  r.containsIndexes.removeIf([&](const QString& c) { return fora.contains(c, Qt::CaseInsensitive); });
  r.uniqueIndexes.clear();
  r.twins.clear();
  r.twinsStated.clear();
  r.eventIdentities.clear();
  r.finalRule = {};
  return r;
}

// The floor's table: the earlier shape under a name of its own, with every
// index the update leaves the table (its unique keys as plain ones: the
// rows copied hold their twins).
db::TableDef copiade(const db::TableDef& velha, const db::TableDef& declarada) {
  db::TableDef c = velha;
  c.name += QStringLiteral(" copia");
  const auto existe = [&velha](const QStringList& l) {
    return std::all_of(l.begin(), l.end(), [&velha](const QString& n) { return velha.column(n) != nullptr; });
  };
  for (const QStringList& u : declarada.uniqueIndexes)
    if (existe(u) && std::find(c.indexes.begin(), c.indexes.end(), u) == c.indexes.end()) c.indexes.push_back(u);
  return c;
}

QString tabela(const QString& catalogo, const QString& nome) { return db::quoteIdentifier(catalogo) + u'.' + db::quoteIdentifier(nome); }

// The update's and the copy's times at 100,000 rows, by backend.
QHash<QString, std::pair<double, double>>& medidas() {
  static QHash<QString, std::pair<double, double>> r;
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

// Drops every trigger the installer made: the final rules' and the namings'.
void semgatilhos(db::Database& d) {
  const auto colunas = [](const db::Rows& r) { return r.rowCount > 0 ? int(r.values.size() / size_t(r.rowCount)) : 0; };
  if (d.backend() == db::Backend::Postgres) {
    const db::Rows r = d.selectNative(QStringLiteral(
        "SELECT n.nspname, c.relname, t.tgname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
        "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE NOT t.tgisinternal"));
    const int k = colunas(r);
    for (int i = 0; i < r.rowCount; ++i)
      d.executeNative(QStringLiteral("DROP TRIGGER %1 ON %2.%3")
                          .arg(db::quoteIdentifier(r.values[size_t(i * k + 2)].toString()),
                               db::quoteIdentifier(r.values[size_t(i * k)].toString()),
                               db::quoteIdentifier(r.values[size_t(i * k + 1)].toString())));
    return;
  }
  for (const QString& catalogo : core::catalogosdoprograma()) {
    const db::Rows r = d.selectNative(
        QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'trigger'").arg(db::quoteIdentifier(catalogo)));
    for (int i = 0; i < r.rowCount; ++i)
      d.executeNative(QStringLiteral("DROP TRIGGER %1.%2").arg(db::quoteIdentifier(catalogo), db::quoteIdentifier(r.values[size_t(i)].toString())));
  }
}

void atualizacao(benchmark::State& state, db::Backend backend, int n) {
  QTemporaryDir dir;
  auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
  db::prepareServer(*d);
  db::install(*d, db::schema(), core::catalogosdoprograma());
  // The earlier version: no unique key anywhere.
  for (const db::TableDef* t : db::schema().tables())
    for (const QStringList& u : t->uniqueIndexes)
      d->executeNative(QStringLiteral("DROP INDEX IF EXISTS %1.%2")
                           .arg(db::quoteIdentifier(t->catalog), db::quoteIdentifier(db::uniqueIndexName(*t, u))));
  // The tables it filled, as it declared them, and their plain copies.
  std::vector<db::TableDef> velhas, copias;
  for (const Antiga& a : antigas()) {
    const db::TableDef* t = db::schema().find(QLatin1String(a.catalogo), QString::fromUtf8(a.tabela));
    velhas.push_back(semascolunas(*t, a.novas));
    copias.push_back(copiade(velhas.back(), *t));
    if (a.novas.isEmpty()) continue;
    d->executeNative(QStringLiteral("DROP TABLE ") + tabela(t->catalog, t->name));
    db::installTables(*d, {&velhas.back()});
  }
  for (const db::TableDef& t : copias) db::installTables(*d, {&t});
  // Nor any final rule or check of a naming: its rows may name rows it
  // never registered.
  semgatilhos(*d);
  // The structure update has never run: no digest, no step recorded.
  for (const char* t : {"ESTRUTURA", "PASSOS DE ATUALIZACAO"})
    d->executeNative(QStringLiteral("DELETE FROM ") + tabela(QStringLiteral("mestre5"), QLatin1String(t)));

  const bool pg = backend == db::Backend::Postgres;
  const QString g = benchsupport::numberedRows(backend, n), numero = benchsupport::paddedNumber(backend, 9);
  const auto texto = [pg](const QString& e) { return pg ? QStringLiteral("(%1)::text").arg(e) : QStringLiteral("CAST(%1 AS TEXT)").arg(e); };
  const auto dia = [pg](const QString& dias) {
    return pg ? QStringLiteral("(TIMESTAMP '2023-05-02 00:00:00' + (%1) * INTERVAL '1 day')").arg(dias)
              : QStringLiteral("datetime('2023-05-02 00:00:00', '+' || (%1) || ' days')").arg(dias);
  };
  const QString verdade = pg ? QStringLiteral("TRUE") : QStringLiteral("1"), falso = pg ? QStringLiteral("FALSE") : QStringLiteral("0");
  // Each NF-e (number m, of two instalments g) is company A's when m is
  // even, B's when odd; issued on day m % 300 of the period.
  const QString m = QStringLiteral("((g + 1) / 2)");
  const QString parcela = texto(QStringLiteral("2 - g % 2"));
  const QString denota = QString(numero).replace(QLatin1String("g"), m);
  const QString empresa = QStringLiteral("CASE WHEN %1 % 2 = 0 THEN '%2' ELSE '%3' END").arg(m, EmpresaA, EmpresaB);
  const QString outra = QStringLiteral("CASE WHEN %1 % 2 = 0 THEN '%3' ELSE '%2' END").arg(m, EmpresaA, EmpresaB);
  const QString codigo = QStringLiteral("'E' || %1 || '/' || %2").arg(denota, parcela);
  const auto enche = [&](const QString& sql) {
    db::Transaction tx(*d);
    d->executeNative(sql);
    tx.commit();
  };
  for (const QString& cnpj : {EmpresaA, EmpresaB})
    enche(QStringLiteral("INSERT INTO %1 (\"cgc\", \"nome\") VALUES ('%2', 'EXTINTORES LTDA')")
              .arg(tabela(QStringLiteral("mestre1"), QStringLiteral("EMPRESA")), cnpj));
  // Ten units to an order, each with its certificate line.
  enche(QStringLiteral("INSERT INTO %1 (\"indice\", \"ordem retirada\", \"tipo\", \"numero no cliente\") "
                       "SELECT g, 'OR' || %2, 'PQS', 'S' || %3 FROM %4")
            .arg(tabela(QStringLiteral("mestre3"), QStringLiteral("NOVA HIDRO")), texto(QStringLiteral("g / 10")), texto(QStringLiteral("g")), g));
  enche(QStringLiteral("INSERT INTO %1 (\"id\", \"ordem retirada\", \"tipo\", \"numero serie\") "
                       "SELECT g, 'OR' || %2, 'PQS', 'S' || %3 FROM %4")
            .arg(tabela(QStringLiteral("mestre5"), QStringLiteral("certificado dados")), texto(QStringLiteral("g / 10")),
                 texto(QStringLiteral("g")), g));
  // A series U note's line of one of a hundred lots, and the movement its
  // write-off made.
  const QString lote = QStringLiteral("'L' || ") + texto(QStringLiteral("g % 100"));
  enche(QStringLiteral("INSERT INTO %1 (\"numero nota\", \"codigo do produto\", \"quantidade\", \"lote\", \"baixado\", \"status\") "
                       "SELECT %2, '00001', 1, %3, %4, %5 FROM %6")
            .arg(tabela(QStringLiteral("mestre1"), QStringLiteral("MOVIMENTOS VENDAS")), numero, lote, verdade, falso, g));
  enche(QStringLiteral("INSERT INTO %1 (\"id\", \"codigo do produto\", \"numero da nota\", \"data do lancamento\", \"tipo movimento\", "
                       "\"quantidade\", \"lote\") SELECT g, '00001', %2, %3, 'S', 1, %4 FROM %5")
            .arg(tabela(QStringLiteral("mestre1"), QStringLiteral("MOVIMENTO ESTOQUE")), numero, dia(QStringLiteral("g % 300")), lote, g));
  // NF-e of two instalments each: the note of 500,00, its receivables under
  // the NF-e's mark (25,00 of commission each), and its commission rows
  // under a series U note's code, of no company, at 5 %.
  const QString notas = tabela(QStringLiteral("mestre1"), QStringLiteral("NOTAS"));
  const QString colunasdanota = QStringLiteral(
      "(\"numero da nota\", \"status\", \"vendedor\", \"codigo do cliente\", \"cnpj\", \"data emissao\", \"valor total dos produtos\", "
      "\"valor total dos servicos\")");
  enche(QStringLiteral("INSERT INTO %1 %2 SELECT 'E' || %3, %4, '00001', '00007', %5, %6, 500, 0 FROM %7 WHERE g % 2 = 1")
            .arg(notas, colunasdanota, denota, verdade, empresa, dia(QStringLiteral("%1 % 300").arg(m)), g));
  const QString receber = tabela(QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER"));
  const QString colunasdoreceber = QStringLiteral(
      "(\"codigo\", \"numero da nota\", \"codigo do vendedor\", \"codigo cliente\", \"cnpj\", \"data emissao\", \"comissao\", "
      "\"valor desta parcela\", \"pago\", \"data do pagamento\")");
  // Of one number in a hundred (m % 100 = 1) each instalment is stored
  // twice, the older one paid.
  const QString gemea = QStringLiteral("%1 % 100 = 1").arg(m);
  enche(QStringLiteral("INSERT INTO %1 %2 SELECT %3 || 'NFE', 'E' || %4, '00001', '00007', %5, %6, 25, 250, "
                       "CASE WHEN %7 THEN %8 ELSE %9 END, CASE WHEN %7 THEN %6 END FROM %10")
            .arg(receber, colunasdoreceber, codigo, denota, empresa, dia(QStringLiteral("%1 % 300").arg(m)), gemea, verdade, falso, g));
  enche(QStringLiteral("INSERT INTO %1 %2 SELECT %3 || 'NFE', 'E' || %4, '00001', '00007', %5, %6, 25, 250, %7, NULL FROM %8 WHERE %9")
            .arg(receber, colunasdoreceber, codigo, denota, empresa, dia(QStringLiteral("%1 % 300").arg(m)), falso, g, gemea));
  // Of another in a hundred (m % 100 = 2) the other company holds an NF-e
  // of that number too, of another day and total, with its receivables.
  const QString ambas = QStringLiteral("%1 % 100 = 2").arg(m);
  enche(QStringLiteral("INSERT INTO %1 %2 SELECT 'E' || %3, %4, '00001', '00007', %5, %6, 800, 0 FROM %7 WHERE g % 2 = 1 AND %8")
            .arg(notas, colunasdanota, denota, verdade, outra, dia(QStringLiteral("%1 % 300 + 1").arg(m)), g, ambas));
  enche(QStringLiteral("INSERT INTO %1 %2 SELECT %3 || 'NFE', 'E' || %4, '00001', '00007', %5, %6, 40, 400, %7, NULL FROM %8 WHERE %9")
            .arg(receber, colunasdoreceber, codigo, denota, outra, dia(QStringLiteral("%1 % 300 + 1").arg(m)), falso, g, ambas));
  enche(QStringLiteral("INSERT INTO %1 (\"id\", \"comissionado\", \"lancamento\", \"numero nota\", \"cliente\", \"data da nota\", "
                       "\"produtos % comissão\", \"total\", \"pago\") SELECT g, '00001', %2, 'E' || %3, '00007', %4, 5, 25, %5 FROM %6")
            .arg(tabela(QStringLiteral("mestre1"), QStringLiteral("COMISSOES DE VENDA")), codigo, denota,
                 dia(QStringLiteral("%1 % 300").arg(m)), falso, g));
  // Each receivable's receipt in its company's book, posted before the
  // book named events.
  enche(QStringLiteral("INSERT INTO %1 (\"codigo\", \"codigo do destino\", \"nome do destino\", \"data movimento\", \"valor\", "
                       "\"tipo de movimento\", \"observacao\", \"caixa\", \"cnpj\") "
                       "SELECT %2 || 'NFE', '3.1', 'CLIENTE 00007', %3, 250, 'E', 'Transferido do Contas a receber', 1, %4 FROM %5")
            .arg(tabela(QStringLiteral("mestre"), QStringLiteral("CAIXA")), codigo, dia(QStringLiteral("%1 % 300").arg(m)), empresa, g));
  // Payables of both companies, one in a hundred stored twice, the older paid.
  const QString pagar = tabela(QStringLiteral("mestre1"), QStringLiteral("CONTAS PAGAR"));
  const QString colunasdopagar = QStringLiteral(
      "(\"codigo\", \"cnpj\", \"codigo do cedente\", \"titulo\", \"data vencimento\", \"valor desta parcela\", \"pago\", "
      "\"data do pagamento\")");
  const QString empresadeg = QStringLiteral("CASE WHEN g % 2 = 0 THEN '%1' ELSE '%2' END").arg(EmpresaA, EmpresaB);
  enche(QStringLiteral("INSERT INTO %1 %2 SELECT 'P' || %3, %4, '00003', 'NF' || %3, %5, 120, CASE WHEN g % 100 = 1 THEN %6 ELSE %7 END, "
                       "CASE WHEN g % 100 = 1 THEN %5 END FROM %8")
            .arg(pagar, colunasdopagar, numero, empresadeg, dia(QStringLiteral("g % 300")), verdade, falso, g));
  enche(QStringLiteral("INSERT INTO %1 %2 SELECT 'P' || %3, %4, '00003', 'NF' || %3, %5, 120, %6, NULL FROM %7 WHERE g % 100 = 1")
            .arg(pagar, colunasdopagar, numero, empresadeg, dia(QStringLiteral("g % 300")), falso, g));
  if (pg)
    for (const db::TableDef& t : velhas) d->executeNative(QStringLiteral("ANALYZE ") + tabela(t.catalog, t.name));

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
  // Every row carried, every twin merged or decided.
  const auto conta = [&](const char* catalogo, const char* nome, const char* onde) {
    return db::toInteger(d->selectNative(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                             .arg(tabela(QLatin1String(catalogo), QString::fromUtf8(nome)), QLatin1String(onde)))
                             .values.at(0));
  };
  const qint64 gemeas = n / 100;  // the instalments of numbers m % 100 = 1, and the payables g % 100 = 1
  const struct {
    const char *catalogo, *nome, *onde;
    qint64 esperado;
  } carregadas[] = {
      {"mestre5", "certificado dados", "\"indice unidade\" IS NOT NULL", n},
      {"mestre1", "MOVIMENTO ESTOQUE", "\"tipo nota\" = 1", n},
      {"mestre1", "COMISSOES DE VENDA", "\"lancamento\" LIKE '%NFE' AND \"cnpj\" IN ('11.111.111/0001-11', '22.222.222/0001-22')", n},
      {"mestre1", "CONTAS A RECEBER", "\"pago\" = TRUE", gemeas},
      {"mestre1", "CONTAS A RECEBER", "1 = 1", n + n / 100},
      {"mestre1", "CONTAS PAGAR", "\"pago\" = TRUE", gemeas},
      {"mestre1", "CONTAS PAGAR", "1 = 1", n},
      // The twins' movements too: each takes its merged title's identity.
      {"mestre", "CAIXA", "\"evento\" IS NOT NULL", n},
  };
  for (const auto& c : carregadas)
    if (const qint64 tem = conta(c.catalogo, c.nome, c.onde); tem != c.esperado) {
      state.SkipWithError(QStringLiteral("the update left %1 %2 rows where %3, not %4")
                              .arg(tem)
                              .arg(QString::fromUtf8(c.nome), QString::fromUtf8(c.onde))
                              .arg(c.esperado)
                              .toUtf8()
                              .constData());
      return;
    }
  const double copia = state.counters["copia_ms"];
  const double razao = copia > 0 ? ms / copia : 0;
  state.counters["razao"] = razao;
  const QString chave = QString::fromLatin1(pg ? "postgres" : "sqlite");
  if (n == 100000) medidas()[chave] = {ms, copia};
  if (n != 1000000) return;
  if (pg && razao > 10) {
    state.SkipWithError("the update takes more than 10 times the copy of its rows");
    return;
  }
  if (!medidas().contains(chave) || medidas()[chave].first <= 0 || medidas()[chave].second <= 0) return;
  const auto [antes, copiaantes] = medidas()[chave];
  const double cresce = ms / antes, copiacresce = copia / copiaantes;
  state.counters["cresce"] = cresce;
  state.counters["copia_cresce"] = copiacresce;
  std::printf("%s: the update %.0f ms at 100,000 rows (%.1f times the copy) and %.0f ms at 1,000,000 (%.1f times): %.2f times; "
              "the copy %.2f times\n",
              qPrintable(chave), antes, antes / copiaantes, ms, razao, cresce, copiacresce);
  if (cresce > 12 * std::max(1.0, copiacresce / 10)) state.SkipWithError("the update grows faster than the rows it carries");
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

// The workshop progress form's lists over 100,000 orders and 100,000
// progress rows, embedded and on PostgreSQL (when TARVENDO_PG_PORT and the
// other TARVENDO_PG_ variables name a server): each filter as a status
// option or a period combo runs it, the data control refreshed and the
// rows a grid shows first read (under 200 ms each).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <functional>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "workshop/andamento_record.h"
#include "workshop/schema.h"

namespace {

constexpr int Ordens = 100000;

// The orders of the last three years, one progress row each: nine in ten
// finalised two days after their entry, one in seven of the second line.
struct Oficina {
  QTemporaryDir dir;

  explicit Oficina(db::Backend backend) {
    const db::ServerSettings s = benchsupport::freshDatabase(backend, dir.path());
    auto d = db::Database::open(s);
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre3")});
    if (backend == db::Backend::Postgres) {
      d->executeNative(
          QStringLiteral(
              "INSERT INTO mestre3.ordem (\"numero retirada\", \"data entrada\", \"data finalizacao\", \"producao p1\") "
              "SELECT lpad((g % 900 + 1)::text, 5, '0') || lpad(g::text, 6, '0'), "
              "current_date - (g % 1095) + time '08:00', "
              "CASE WHEN g % 10 = 0 THEN NULL ELSE current_date - (g % 1095) + 2 + time '17:00' END, g % 7 = 0 "
              "FROM generate_series(1, ") +
          QString::number(Ordens) + u')' + QStringLiteral(" g"));
      d->executeNative(
          QStringLiteral("INSERT INTO mestre3.andamento (\"numero retirada\", triagem, \"data finalizacão\") "
                         "SELECT \"numero retirada\", 'JOAO', \"data finalizacao\" FROM mestre3.ordem"));
      d->executeNative(QStringLiteral("VACUUM ANALYZE mestre3.ordem"));
      d->executeNative(QStringLiteral("VACUUM ANALYZE mestre3.andamento"));
    } else {
      d->executeNative(
          QStringLiteral("WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < ") + QString::number(Ordens) +
          QStringLiteral(
              ") "
              "INSERT INTO mestre3.ordem (\"numero retirada\", \"data entrada\", \"data finalizacao\", \"producao p1\") "
              "SELECT printf('%05d%06d', n % 900 + 1, n), "
              "date('now', '-' || (n % 1095) || ' days') || ' 08:00:00', "
              "CASE WHEN n % 10 = 0 THEN NULL ELSE date('now', '-' || (n % 1095 - 2) || ' days') || ' 17:00:00' END, "
              "n % 7 = 0 FROM g"));
      d->executeNative(
          QStringLiteral("INSERT INTO mestre3.andamento (\"numero retirada\", triagem, \"data finalizacão\") "
                         "SELECT \"numero retirada\", 'JOAO', \"data finalizacao\" FROM mestre3.ordem"));
      d->executeNative(QStringLiteral("ANALYZE"));
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC4", "mestre3"}});
  }
  ~Oficina() { db::connections().closeAll(); }
};

// Runs the filter, then reads the first rows as the grid paints them.
void lista(benchmark::State& state, db::Backend backend, int minimo,
           const std::function<void(db::DataControl&, const QDate&)>& filtro) {
  Oficina o(backend);
  db::DataControl dados;
  const QDate hoje = QDate::currentDate();
  for (auto _ : state) {
    filtro(dados, hoje);
    db::RecordSet& rs = dados.recordset();
    int lidas = 0;
    for (rs.moveFirst(); !rs.eof() && lidas < 40; rs.moveNext()) lidas += !rs[0].text().isEmpty();
    if (lidas != 40 || rs.count() < minimo) state.SkipWithError("rows are missing");
  }
}

using workshop::SituacaoAndamento;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  // Every order, the latest entry first.
  benchsupport::registerPerBackend("BM_OrdensTodas100000", [](benchmark::State& s, db::Backend b) {
    lista(s, b, Ordens, [](db::DataControl& d, const QDate& hoje) {
      workshop::listaordensandamento(d, SituacaoAndamento::Todas, std::nullopt, hoje);
    });
  });
  // Every open order, and the closed ones that entered in the last 30 days.
  benchsupport::registerPerBackend("BM_OrdensTodasUlt30Dias100000", [](benchmark::State& s, db::Backend b) {
    lista(s, b, Ordens / 10,
          [](db::DataControl& d, const QDate& hoje) { workshop::listaordensandamento(d, SituacaoAndamento::Todas, 30, hoje); });
  });
  // The open orders that entered in the last 30 days.
  benchsupport::registerPerBackend("BM_OrdensAbertasUlt30Dias100000", [](benchmark::State& s, db::Backend b) {
    lista(s, b, 250,
          [](db::DataControl& d, const QDate& hoje) { workshop::listaordensandamento(d, SituacaoAndamento::Abertas, 30, hoje); });
  });
  // The open progress rows first, then those finalised in the last 10 days.
  benchsupport::registerPerBackend("BM_AndamentosTodasUlt10Dias100000", [](benchmark::State& s, db::Backend b) {
    lista(s, b, Ordens / 10,
          [](db::DataControl& d, const QDate& hoje) { workshop::listaandamentos(d, SituacaoAndamento::Todas, 10, hoje); });
  });
  // The progress rows finalised in the last 7 days, the oldest first.
  benchsupport::registerPerBackend("BM_AndamentosFechadasUlt7Dias100000", [](benchmark::State& s, db::Backend b) {
    lista(s, b, 500,
          [](db::DataControl& d, const QDate& hoje) { workshop::listaandamentos(d, SituacaoAndamento::Fechadas, 7, hoje); });
  });
  return benchsupport::runBenchmarks();
}

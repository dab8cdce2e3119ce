// The services register and the municipality picker on the embedded
// database: the copies of 5,000 services that closing the register makes
// (under 300 ms), and "Retirar Acentos" over 10,000 municipalities (under
// 2 s).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "registers/municipio_record.h"
#include "registers/schema.h"
#include "registers/service_record.h"

namespace {

constexpr int Servicos = 5000;
constexpr int Municipios = 10000;

// The catalogs of the services, the keys of the program open on them.
struct Catalogos {
  QTemporaryDir dir;

  Catalogos() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(), {QStringLiteral("mestre1"), QStringLiteral("mestre3"), QStringLiteral("ORCAMENTOS")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}});
  }
  ~Catalogos() { db::connections().closeAll(); }
  const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
  qint64 conta(const QString& sql) { return bnc().scalar(sql).toLongLong(); }
};

void BM_CopiasDosServicos(benchmark::State& state) {
  Catalogos c;
  {
    db::Transaction tx(c.bnc().database());
    for (int i = 0; i < Servicos; ++i)
      c.bnc().execute(
          QStringLiteral("INSERT INTO SERVICOS (CODIGO, DISCRIMINACAO, CAPACIDADE, UNIDADE, TIPO, [VALOR 1], [VALOR 2], "
                         "[VALOR 3], MARCAR, [PERIODO DA INSP], [DESCRICAO INGLES]) VALUES (?, ?, 4, 'KG', 'PQS', 10, 20.5, "
                         "30, FALSE, 365, 'RECHARGE')"),
          {QStringLiteral("1%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("RECARGA PQS %1").arg(i)});
    tx.commit();
  }
  for (auto _ : state) registers::copiaservicos(c.bnc());
  for (const char* copia : {"mestre3", "ORCAMENTOS"})
    if (c.conta(QStringLiteral("SELECT COUNT(*) FROM %1.SERVICOS").arg(QLatin1String(copia))) != Servicos)
      state.SkipWithError("a copy has the wrong number of services");
}
BENCHMARK(BM_CopiasDosServicos)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole pass over municipalities whose reference names are all to be
// made, one in ten with an apostrophe in its official name.
void BM_RetiraAcentos(benchmark::State& state) {
  Catalogos c;
  for (auto _ : state) {
    state.PauseTiming();
    {
      db::Transaction tx(c.bnc().database());
      c.bnc().execute(QStringLiteral("DELETE FROM MUNICIPIOS"));
      for (int i = 0; i < Municipios; ++i)
        c.bnc().execute(
            QStringLiteral("INSERT INTO MUNICIPIOS (ind, UF, [Nome_Município], [Município]) VALUES (?, 35, ?, ?)"),
            {i, QStringLiteral("São José d%1Água %2").arg(i % 10 == 0 ? QStringLiteral("'") : QString()).arg(i), 3500000 + i});
      tx.commit();
    }
    state.ResumeTiming();
    registers::retiraacentos(c.bnc(), QStringLiteral("Selecione um Municipio"));
  }
  if (c.conta(QStringLiteral("SELECT COUNT(*) FROM MUNICIPIOS WHERE cidade LIKE 'SAO JOSE D%'")) != Municipios)
    state.SkipWithError("a municipality has no reference name");
}
BENCHMARK(BM_RetiraAcentos)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  registers::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}

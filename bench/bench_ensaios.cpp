// The discharge-test sheets on the embedded database: the search list over
// 50,000 stored water tests (all of them, and one order in any slot), the
// order check and the unit look-up over 100,000 units of equipment, and
// for carbon dioxide and dry powder the same look-ups, the stored-test
// look-up and the save over 50,000 stored tests of each; for halon and
// mechanical foam the order check, the cylinder look-up (a stored test in
// any slot, else the order's unit) and the search list over 50,000 tests.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "workshop/discharge_test_record.h"
#include "workshop/ensaiodesc/ensaiodesc.h"
#include "workshop/ensaiodesc/ensaiodescesa.h"
#include "workshop/ensaiodesc/ensaiodeschalo.h"
#include "workshop/ensaiodesc/ensaiodescpqs.h"
#include "workshop/schema.h"

namespace {

constexpr int Ensaios = 50000;
constexpr int Unidades = 100000;
constexpr int PorOrdem = 20;

QString ordem(int i) { return QStringLiteral("%1/24").arg(i, 6, 10, QLatin1Char('0')); }

struct Catalogo {
  QTemporaryDir dir;

  Catalogo() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(), {QStringLiteral("mestre3"), QStringLiteral("mestre5")});
    {
      db::Transaction tx(*d);
      // Three extinguishers per test, each slot from another order.
      for (int i = 0; i < Ensaios; ++i)
        d->execute(QStringLiteral("mestre5"),
                   QStringLiteral("INSERT INTO [FUNCIONAMENTO AGUA] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], [ORDEM RETIRADA1], "
                                  "[NUMERO NO CLIENTE1], [ORDEM RETIRADA2], [NUMERO NO CLIENTE2], RENDIMENTO) "
                                  "VALUES (?, 'C1', ?, 'C2', ?, 'C3', '96')"),
                   {ordem(i), ordem(i + 1), ordem(i + 2)});
      for (int i = 0; i < Ensaios; ++i)
        d->execute(QStringLiteral("mestre5"),
                   QStringLiteral("INSERT INTO [FUNCIONAMENTO CO2] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], RENDIMENTO) "
                                  "VALUES (?, 'N2', ' 96')"),
                   {ordem(i)});
      for (int i = 0; i < Ensaios; ++i)
        d->execute(QStringLiteral("mestre5"),
                   QStringLiteral("INSERT INTO [FUNCIONAMENTO PQS] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], RENDIMENTO, "
                                  "PRESSURIZACAO, [CAPACIDADE CARGAA]) VALUES (?, 'N1', ' 96', 'Indireta', 1.5)"),
                   {ordem(i)});
      // The Prova from one order, the Testemunha from the next.
      for (const char* tabela : {"FUNCIONAMENTO HALON", "FUNCIONAMENTO ESA"})
        for (int i = 0; i < Ensaios; ++i)
          d->execute(QStringLiteral("mestre5"),
                     QStringLiteral("INSERT INTO [%1] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], [ORDEM RETIRADA2], "
                                    "[NUMERO NO CLIENTE2], RENDIMENTO) VALUES (?, 'P1', ?, 'N3', ' 96')")
                         .arg(QString::fromLatin1(tabela)),
                     {ordem(i), ordem(i + 1)});
      // Twenty units per order: in even orders one in four of a water kind,
      // in odd ones a quarter of halon and half of foam.
      const char* tipos[][4] = {{"AG", "PQS", "CO2", "ap"}, {"halon", "ESA", "esam", "CO2"}};
      for (int o = 0; o <= (Unidades - 1) / PorOrdem; ++o)
        d->execute(QStringLiteral("mestre3"), QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA]) VALUES (?)"), {ordem(o)});
      for (int i = 0; i < Unidades; ++i)
        d->execute(QStringLiteral("mestre3"),
                   QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], TIPO, [NUMERO FABRICANTE], "
                                  "[CAPACIDADE NORMAL]) VALUES (?, ?, ?, ?, 10)"),
                   {ordem(i / PorOrdem), QStringLiteral("N%1").arg(i % PorOrdem),
                    QString::fromLatin1(tipos[(i / PorOrdem) % 2][i % 4]), QStringLiteral("F%1").arg(i)});
      tx.commit();
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC4", "mestre3"}, {"BNC6", "mestre5"}});
  }
  ~Catalogo() { db::connections().closeAll(); }
};

// The list as its grid shows it: the rows of the first screen read.
int mostra(db::DataControl& lista) {
  db::RecordSet& rs = lista.recordset();
  for (int r = 0; r < std::min(rs.count(), 30); ++r) benchmark::DoNotOptimize(rs.valueAt(r, 0));
  return rs.count();
}

void BM_PesquisaTodos(benchmark::State& state) {
  db::DataControl lista;
  int linhas = 0;
  for (auto _ : state) {
    workshop::listaensaios(lista, workshop::tracosagua(), std::nullopt);
    linhas = mostra(lista);
  }
  if (linhas != Ensaios) state.SkipWithError("the list holds the wrong tests");
}
BENCHMARK(BM_PesquisaTodos)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_PesquisaOrdem(benchmark::State& state) {
  db::DataControl lista;
  int linhas = 0;
  for (auto _ : state) {
    workshop::listaensaios(lista, workshop::tracosagua(), ordem(Ensaios / 2));
    linhas = mostra(lista);
  }
  if (linhas != 3) state.SkipWithError("the order is not found in each slot");
}
BENCHMARK(BM_PesquisaOrdem)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_ConfereOrdem(benchmark::State& state) {
  db::DataControl nova;
  int linhas = 0;
  for (auto _ : state) linhas = workshop::listaequipamentos(nova, workshop::tracosagua(), ordem(Unidades / PorOrdem / 2));
  if (linhas != PorOrdem / 2) state.SkipWithError("the order's water units are wrong");
}
BENCHMARK(BM_ConfereOrdem)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

void BM_ProcuraUnidade(benchmark::State& state) {
  db::DataControl nova;
  int linhas = 0;
  for (auto _ : state)
    linhas = workshop::listaequipamento(nova, workshop::tracosagua(), ordem(Unidades / PorOrdem / 2), QStringLiteral("N4"));
  if (linhas != 1) state.SkipWithError("the unit is not found");
}
BENCHMARK(BM_ProcuraUnidade)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// Five units of carbon dioxide per order: N2, N6, N10, N14, N18.
void BM_ConfereOrdemCo2(benchmark::State& state) {
  db::DataControl nova;
  int linhas = 0;
  for (auto _ : state) linhas = workshop::listaequipamentos(nova, workshop::tracosco2(), ordem(Unidades / PorOrdem / 2));
  if (linhas != PorOrdem / 4) state.SkipWithError("the order's carbon-dioxide units are wrong");
}
BENCHMARK(BM_ConfereOrdemCo2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

void BM_ProcuraUnidadeCo2(benchmark::State& state) {
  db::DataControl nova;
  int linhas = 0;
  for (auto _ : state)
    linhas = workshop::listaequipamento(nova, workshop::tracosco2(), ordem(Unidades / PorOrdem / 2), QStringLiteral("N2"));
  if (linhas != 1) state.SkipWithError("the unit is not found");
}
BENCHMARK(BM_ProcuraUnidadeCo2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

void BM_ProcuraEnsaioCo2(benchmark::State& state) {
  db::DataControl enco2;
  int linhas = 0;
  for (auto _ : state) {
    workshop::apontaensaiosdoslot(enco2, workshop::tracosco2(), 0, ordem(Ensaios / 2), QStringLiteral("N2"));
    linhas = enco2.recordset().count();
  }
  if (linhas != 1) state.SkipWithError("the stored test is not found");
}
BENCHMARK(BM_ProcuraEnsaioCo2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// The save of a sheet whose Prova already has its stored test.
void BM_GravaCo2(benchmark::State& state) {
  workshop::EnsaioDescarga e;
  e.extintores[0].ordem = ordem(Ensaios / 3);
  e.extintores[0].numero = QStringLiteral("N2");
  for (workshop::Extintor& x : e.extintores) x.resultados.fill(QStringLiteral("95,5"));
  qint64 id = 0, primeiro = -1;
  for (auto _ : state) {
    id = workshop::gravaensaio(db::connections().get(QStringLiteral("BNC6")), workshop::tracosco2(), e);
    if (primeiro < 0) primeiro = id;
  }
  if (id != primeiro) state.SkipWithError("the save wrote another row");
}
BENCHMARK(BM_GravaCo2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// Five units of dry powder per order: N1, N5, N9, N13, N17.
void BM_ConfereOrdemPqs(benchmark::State& state) {
  db::DataControl nova;
  int linhas = 0;
  for (auto _ : state) linhas = workshop::listaequipamentos(nova, workshop::tracospqs(), ordem(Unidades / PorOrdem / 2));
  if (linhas != PorOrdem / 4) state.SkipWithError("the order's dry-powder units are wrong");
}
BENCHMARK(BM_ConfereOrdemPqs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// The number of a dry-powder sheet finds a unit of any kind.
void BM_ProcuraUnidadePqs(benchmark::State& state) {
  db::DataControl nova;
  int linhas = 0;
  for (auto _ : state)
    linhas = workshop::listaequipamento(nova, workshop::tracospqs(), ordem(Unidades / PorOrdem / 2), QStringLiteral("N2"));
  if (linhas != 1) state.SkipWithError("the unit is not found");
}
BENCHMARK(BM_ProcuraUnidadePqs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

void BM_ProcuraEnsaioPqs(benchmark::State& state) {
  db::DataControl enco2;
  int linhas = 0;
  for (auto _ : state) {
    workshop::apontaensaiosdoslot(enco2, workshop::tracospqs(), 0, ordem(Ensaios / 2), QStringLiteral("N1"));
    linhas = enco2.recordset().count();
  }
  if (linhas != 1) state.SkipWithError("the stored test is not found");
}
BENCHMARK(BM_ProcuraEnsaioPqs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// The save of a sheet whose Prova already has its stored test, with the
// three cartridges.
void BM_GravaPqs(benchmark::State& state) {
  workshop::EnsaioDescarga e;
  e.extintores[0].ordem = ordem(Ensaios / 3);
  e.extintores[0].numero = QStringLiteral("N1");
  for (workshop::Extintor& x : e.extintores) {
    x.resultados.fill(QStringLiteral("95,5"));
    x.pressurizacao = QStringLiteral("Indireta");
    x.numeroa = QStringLiteral("AMP");
    x.capacidadea = QStringLiteral("2,5");
  }
  qint64 id = 0, primeiro = -1;
  for (auto _ : state) {
    id = workshop::gravaensaio(db::connections().get(QStringLiteral("BNC6")), workshop::tracospqs(), e);
    if (primeiro < 0) primeiro = id;
  }
  if (id != primeiro) state.SkipWithError("the save wrote another row");
}
BENCHMARK(BM_GravaPqs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// The halon and foam sheets, on an odd order.
using Tracos = const workshop::TracosEnsaio& (*)();
const int OrdemImpar = Unidades / PorOrdem / 2 + 1;

void BM_ConfereOrdemHalonEsa(benchmark::State& state, Tracos tracos, int unidades) {
  db::DataControl nova;
  int linhas = 0;
  for (auto _ : state) linhas = workshop::listaequipamentos(nova, tracos(), ordem(OrdemImpar));
  if (linhas != unidades) state.SkipWithError("the order's units of the agent are wrong");
}
BENCHMARK_CAPTURE(BM_ConfereOrdemHalonEsa, halon, &workshop::tracoshalon, PorOrdem / 4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(50);
BENCHMARK_CAPTURE(BM_ConfereOrdemHalonEsa, esa, &workshop::tracosesa, PorOrdem / 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(50);

// Leaving a cylinder number: a stored test in the slot, or else the unit.
// The Testemunha's N3 has its test; the Prova's N2 only its unit.
void BM_ProcuraCilindroHalonEsa(benchmark::State& state, Tracos tracos, int slot, const char* numero) {
  db::DataControl enco2, nova;
  int achados = 0;
  for (auto _ : state) {
    workshop::apontaensaiosdoslot(enco2, tracos(), slot, ordem(OrdemImpar), QString::fromLatin1(numero));
    achados = enco2.recordset().count();
    if (achados == 0) achados = workshop::listaequipamento(nova, tracos(), ordem(OrdemImpar), QString::fromLatin1(numero));
  }
  if (achados != 1) state.SkipWithError("the cylinder is not found");
}
BENCHMARK_CAPTURE(BM_ProcuraCilindroHalonEsa, halon_testemunha, &workshop::tracoshalon, 2, "N3")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(50);
BENCHMARK_CAPTURE(BM_ProcuraCilindroHalonEsa, halon_unidade, &workshop::tracoshalon, 0, "N2")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(50);
BENCHMARK_CAPTURE(BM_ProcuraCilindroHalonEsa, esa_testemunha, &workshop::tracosesa, 2, "N3")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(50);
BENCHMARK_CAPTURE(BM_ProcuraCilindroHalonEsa, esa_unidade, &workshop::tracosesa, 0, "N2")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(50);

// "Pesquisar Relatório": every stored test of the sheet.
void BM_PesquisaHalonEsa(benchmark::State& state, Tracos tracos) {
  db::DataControl lista;
  int linhas = 0;
  for (auto _ : state) {
    workshop::listaensaios(lista, tracos(), std::nullopt);
    linhas = mostra(lista);
  }
  if (linhas != Ensaios) state.SkipWithError("the list holds the wrong tests");
}
BENCHMARK_CAPTURE(BM_PesquisaHalonEsa, halon, &workshop::tracoshalon)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_PesquisaHalonEsa, esa, &workshop::tracosesa)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  auto* catalogo = new Catalogo;
  benchsupport::ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  delete catalogo;
  return benchsupport::finish(reporter);
}

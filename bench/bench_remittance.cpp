// The remittance files: each bank's writer laying 10,000 typed receivables
// with their clients into its records (each under 50 ms), then a file
// written whole into a folder. Reading the receivables is measured with
// the collection screen's listings.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "bench_run.h"
#include "finance/remittance_record.h"
#include "finance/remittance_rows.h"

namespace {

// Measures building remittance files in memory for four banks and, separately, writing a finished
// file to disk. escreve prepares the same 10,000 receivables and options for each bank, then times
// the bank's writer together with the joining of its records into bytes. BM_WriteWhole uses blank
// records of the same size, so its time does not depend on a writer.
constexpr int Titulos = 10000;

std::vector<finance::ItemRemessa> itens() {
  std::vector<finance::ItemRemessa> v;
  v.reserve(Titulos);
  const finance::SacadoRemessa s = financetest::sacadoremessa();
  // Codes run from 000000001/01 to 000010000/01 and amounts from 10.01 to 110.00, so no two
  // receivables are equal.
  for (int i = 1; i <= Titulos; ++i) {
    finance::TituloRemessa t;
    t.codigo = QStringLiteral("%1/01").arg(i, 9, 10, QLatin1Char('0'));
    t.titulo = QString::number(i);
    t.emissao = QDate(2025, 3, 1);
    t.vencimento = QDate(2025, 3, 10);
    t.valor = db::Money::fromCents(1000 + i);
    t.codigocliente = QStringLiteral("00001");
    // The same client data fills both client places of the item.
    v.push_back({t, s, s});
  }
  return v;
}

finance::OpcoesRemessa opcoes() {
  finance::OpcoesRemessa o;
  // A fixed day between issue (1 March) and due date (10 March), so the result does not depend on
  // when the benchmark runs.
  o.hoje = QDate(2025, 3, 5);
  o.nomeempresa = QStringLiteral("Extintores São João Ltda");
  o.cnpjempresa = o.cnpjpadrao = QStringLiteral("11.222.333/0001-81");
  o.juros = 0.033;
  o.multa = 2;
  o.diasprotesto = QStringLiteral("03");
  o.observacao = QStringLiteral("pagar até o dia 10");
  return o;
}

using Escritor = finance::Remessa (*)(const finance::ContaRemessa&, const std::vector<finance::ItemRemessa>&, const finance::OpcoesRemessa&);

// The writer and the bank code must belong together, since banco selects the account handed to
// escritor.
void escreve(benchmark::State& state, Escritor escritor, const char* banco) {
  const std::vector<finance::ItemRemessa> v = itens();
  const finance::ContaRemessa c = financetest::contaremessa(banco);
  const finance::OpcoesRemessa o = opcoes();
  for (auto _ : state) {
    const finance::Remessa r = escritor(c, v, o);
    if (r.recusa || r.parada || !r.avisos.empty()) state.SkipWithError("the writer refused a receivable");
    const QByteArray arquivo = r.conteudo({1, 1, 1});
    // Each record is 400 characters plus a line break of two, and two records are added to the
    // receivables: 10,002 * 402 = 4,020,804 bytes. Accented text that grew in bytes would show up
    // here too.
    if (arquivo.size() != (Titulos + 2) * 402) state.SkipWithError("the file lacks records");
    benchmark::DoNotOptimize(arquivo);
  }
}
BENCHMARK_CAPTURE(escreve, Bradesco, &finance::remessa237, "237")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(escreve, Santander, &finance::remessa033, "033")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(escreve, Itau, &finance::remessa341, "341")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(escreve, Caixa, &finance::remessa104, "104")->Unit(benchmark::kMillisecond);

void BM_WriteWhole(benchmark::State& state) {
  QTemporaryDir pasta;
  const QByteArray conteudo = QByteArray(400, ' ').append("\r\n").repeated(Titulos + 2);
  int n = 0;
  for (auto _ : state) {
    // A name already in use counts as a failure, so the counter gives each iteration a new one:
    // CB05031.REM, CB05032.REM and on. The folder is new for each call, so n may start over.
    if (!finance::gravaremessa(QDir(pasta.path()).filePath(QStringLiteral("CB0503%1.REM").arg(++n)), conteudo))
      state.SkipWithError("name taken");
  }
}
BENCHMARK(BM_WriteWhole)->Unit(benchmark::kMillisecond);

}  // namespace

// The macros above register the benchmarks before main starts, so it just runs them.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}

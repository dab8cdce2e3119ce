// The remittance files' records: 10,000 Bradesco-layout and 10,000
// Itaú-layout details laid, checked and converted to the file's code page,
// then written whole into a folder (each under 100 ms). Reading the
// receivables is measured with the collection screen's listings.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "bench_run.h"
#include "finance/cnab/bradesco_records.h"
#include "finance/cnab/itau_records.h"
#include "finance/remittance_kit.h"

namespace {

constexpr int Titulos = 10000;

finance::TituloRemessa titulo(int i) {
  finance::TituloRemessa t;
  t.codigo = QStringLiteral("%1/01").arg(i, 6, 10, QLatin1Char('0'));
  t.titulo = QString::number(i);
  t.emissao = QDateTime(QDate(2025, 3, 1), QTime(0, 0));
  t.vencimento = QDateTime(QDate(2025, 3, 10), QTime(0, 0));
  t.valor = db::Money::fromCents(1000 + i);
  t.codigocliente = QStringLiteral("00001");
  return t;
}

finance::SacadoRemessa sacado() {
  finance::SacadoRemessa s;
  s.tipo = 0;
  s.cgc = QStringLiteral("11.222.333/0001-81");
  s.nome = QStringLiteral("Extintores D'Ávila Conceição");
  s.endereco = QStringLiteral("RUA DAS ACÁCIAS 100");
  s.cep = QStringLiteral("11000-000");
  s.bairro = QStringLiteral("Centro");
  s.cidade = QStringLiteral("Santos");
  s.estado = QStringLiteral("SP");
  return s;
}

void BM_Bradesco(benchmark::State& state) {
  const finance::bradesco::Conta conta{QStringLiteral("009"), QStringLiteral("01234"), QStringLiteral("0123456"), QStringLiteral("7")};
  const finance::SacadoRemessa s = sacado();
  for (auto _ : state) {
    QByteArray corpo;
    for (int i = 1; i <= Titulos; ++i) {
      finance::RegistroRemessa r = finance::bradesco::detalhe(conta, titulo(i), QStringLiteral("03"), 0.033);
      r.texto(219, 220, QStringLiteral("02"), {})
          .texto(221, 234, QStringLiteral("11222333000181"), {})
          .texto(235, 274, s.nome->left(40), {})
          .texto(275, 314, s.endereco->left(40), {})
          .brancos(315, 326)
          .texto(327, 331, s.cep->left(5), {})
          .texto(332, 334, s.cep->right(3), {})
          .brancos(335, 394)
          .numero(395, 400, i + 1, {});
      corpo += finance::textoremessa(r.linha());
    }
    benchmark::DoNotOptimize(corpo);
  }
}
BENCHMARK(BM_Bradesco)->Unit(benchmark::kMillisecond);

void BM_Itau(benchmark::State& state) {
  const finance::itau::Conta conta{QStringLiteral("1234"), QStringLiteral("0012345"), QStringLiteral("6")};
  const finance::SacadoRemessa s = sacado();
  const finance::itau::Detalhe d{QStringLiteral("02"), QStringLiteral("02"), QStringLiteral("11222333000181"), QStringLiteral("00000001"),
                                 QStringLiteral("009"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("05"), 0.033};
  for (auto _ : state) {
    QByteArray corpo;
    for (int i = 1; i <= Titulos; ++i) corpo += finance::itau::detalhe(conta, titulo(i), s, d, i + 1);
    benchmark::DoNotOptimize(corpo);
  }
}
BENCHMARK(BM_Itau)->Unit(benchmark::kMillisecond);

void BM_WriteWhole(benchmark::State& state) {
  QTemporaryDir pasta;
  const QByteArray conteudo = QByteArray(400, ' ').append("\r\n").repeated(Titulos + 2);
  int n = 0;
  for (auto _ : state) {
    if (!finance::gravaremessa(QDir(pasta.path()).filePath(QStringLiteral("CB0503%1.REM").arg(++n)), conteudo))
      state.SkipWithError("name taken");
  }
}
BENCHMARK(BM_WriteWhole)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}

// Mail reading: a stored message of 10 MiB (a long text body and an image
// attachment) rendered into its page beside it, attachments saved.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/startup_state.h"
#include "mail/archive_pages.h"

namespace {

QByteArray mensagemgrande() {
  QByteArray corpo;
  const QByteArray linha = "Relatório da inspeção dos extintores <ok> & conferido.\r\n";
  while (corpo.size() < 6 * 1024 * 1024) corpo += linha;
  QByteArray imagem(3 * 1024 * 1024, '\x7f');
  QByteArray base64 = imagem.toBase64();
  QByteArray quebrado;
  for (qsizetype i = 0; i < base64.size(); i += 76) quebrado += base64.mid(i, 76) + "\r\n";
  return "From: Bob <bob@cliente.com.br>\r\nTo: ana@empresa.com.br\r\nSubject: Grande\r\n"
         "Date: Sun, 10 Mar 2024 14:05:00 -0300\r\nMIME-Version: 1.0\r\n"
         "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n--b\r\n"
         "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" +
         corpo + "\r\n--b\r\nContent-Type: image/png; name=\"foto.png\"\r\nContent-Transfer-Encoding: base64\r\n"
                 "Content-Disposition: attachment; filename=\"foto.png\"\r\n\r\n" +
         quebrado + "--b--\r\n";
}

void BM_RenderTenMiB(benchmark::State& state) {
  QTemporaryDir dados;
  core::startup().pastadados = dados.path() + u'/';
  core::startup().pastadocumentos = QStringLiteral("documentos/");
  const QString pasta = QDir(mail::pastaarquivo()).filePath(QStringLiteral("bob@cliente.com.br"));
  QDir().mkpath(pasta);
  const QString arquivo = QDir(pasta).filePath(QStringLiteral("bob@cliente.com.br-100324140500.eml"));
  QFile f(arquivo);
  f.open(QIODevice::WriteOnly);
  f.write(mensagemgrande());
  f.close();
  for (auto _ : state) {
    const std::optional<QString> pagina = mail::mostraemailcliente(arquivo);
    if (!pagina) state.SkipWithError("the message was not rendered");
    benchmark::DoNotOptimize(pagina);
  }
  state.SetBytesProcessed(state.iterations() * QFileInfo(arquivo).size());
}
BENCHMARK(BM_RenderTenMiB)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

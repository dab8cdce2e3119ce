// The signature of NF-e documents with an A1 key made by openssl in the
// setup: a built note of 990 items signed (target under 150 ms), and
// notes of 10 items built from the database and signed, at 500 a second
// or more (2 ms each), embedded and on PostgreSQL (when TARVENDO_PG_PORT
// and the other TARVENDO_PG_ variables name a server).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "bench_nfe_base.h"
#include "bench_server.h"
#include "common/issuing_company.h"
#include "company/schema.h"
#include "core/startup_state.h"
#include "fiscal/nfe/geranfe.h"
#include "fiscal/schema.h"
#include "platform/db/schema.h"
#include "platform/fiscal/nfe/assinatura.h"
#include "platform/fiscal/nfe/certificado.h"
#include "platform/ui/dialogs.h"
#include "registers/schema.h"
#include "support/scripted_dialogs.h"

namespace {

using benchnfe::Base;

// A self-signed A1 certificate made once for the run.
const nfe::Certificado& certificado() {
  static QTemporaryDir dir;
  static const nfe::Certificado c = [] {
    const QString senha = QStringLiteral("bench");
    const QList<QStringList> passos = {
        {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "a1.key", "-out", "a1.pem", "-days", "2", "-subj",
         "/C=BR/O=Bench/CN=EXTINTORES MODELO LTDA:11111111000111"},
        {"pkcs12", "-export", "-inkey", "a1.key", "-in", "a1.pem", "-out", "a1.pfx", "-passout", "pass:" + senha},
    };
    for (const QStringList& a : passos) {
      QProcess p;
      p.setWorkingDirectory(dir.path());
      p.start(QStringLiteral("openssl"), a);
      if (!p.waitForFinished(60000) || p.exitCode() != 0) return nfe::Certificado();
    }
    return nfe::Certificado::abre(QDir(dir.path()).filePath(QStringLiteral("a1.pfx")), senha, QDateTime::currentDateTime());
  }();
  return c;
}

// The signature alone of a built note.
void assinaitens(benchmark::State& state, db::Backend backend, int itens) {
  if (!certificado().aberto()) return state.SkipWithError("no certificate");
  Base b(backend, itens);
  const std::optional<QString> d = b.documento();
  if (!d) return state.SkipWithError("the document was not built");
  const QByteArray xml = d->toUtf8();
  nfe::Assinado a;
  for (auto _ : state) a = nfe::assina(xml, "infNFe", certificado());
  if (a.status != 0) state.SkipWithError(qPrintable(a.mensagem));
}

void assina990(benchmark::State& state, db::Backend backend) { assinaitens(state, backend, 990); }
void assina10(benchmark::State& state, db::Backend backend) { assinaitens(state, backend, 10); }

// A note of 10 items built from the database and signed.
void constroiassina10(benchmark::State& state, db::Backend backend) {
  if (!certificado().aberto()) return state.SkipWithError("no certificate");
  Base b(backend, 10);
  nfe::Assinado a;
  a.status = -1;
  for (auto _ : state) {
    const std::optional<QString> d = b.documento();
    if (d) a = nfe::assina(d->toUtf8(), "infNFe", certificado());
  }
  if (!b.dialogs.shown().isEmpty())
    state.SkipWithError(qPrintable(b.dialogs.shown().last().text));
  else if (a.status != 0)
    state.SkipWithError(a.status < 0 ? "the document was not built" : qPrintable(a.mensagem));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  registers::declareSchema(db::schema());
  company::declareSchema(db::schema());
  fiscal::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_AssinaNfe990Itens", assina990, 20);
  benchsupport::registerPerBackend("BM_AssinaNfe10Itens", assina10, 500);
  benchsupport::registerPerBackend("BM_ConstroiEAssinaNfe10Itens", constroiassina10, 500);
  return benchsupport::runBenchmarks();
}

// The mail composer: made and loaded with a 200 KiB template in the user's
// mail folder, and the SMTP road sending to ten recipients a page with a
// 5 MiB attachment over loopback (STARTTLS and login on the Python peer).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "bench_run.h"
#include "common/issuing_company.h"
#include "core/startup_state.h"
#include "mail/frmmain.h"
#include "mail/mail_peers.h"  // tests/mail
#include "platform/ui/dialogs.h"
#include "security/logged_user.h"
#include "support/scripted_dialogs.h"

namespace {

using testmail::escreve;

// Declare it before any form: locals are destroyed in reverse order, so the form goes while the
// scripted dialogs are still installed.
struct Ambiente {
  Ambiente() {
    dialogs.setStrict(false);
    ui::setDialogs(&dialogs);
    core::startup().pastadados = dados.path() + u'/';
    security::usuario().usuariologado = QStringLiteral("ANA");
    security::usuario().emailusuario = QStringLiteral("ana@extintores.com.br");
  }
  // The destructor body runs before the members are destroyed, so the global pointer is cleared
  // before dialogs goes away.
  ~Ambiente() { ui::setDialogs(nullptr); }
  QTemporaryDir dados;
  ui::ScriptedDialogs dialogs;
};

void BM_ComposerReadyWithTemplate(benchmark::State& state) {
  Ambiente a;
  QByteArray modelo = "<html><body>";
  while (modelo.size() < 200 * 1024) modelo += "<p>Prezado cliente, segue a proposta de recarga dos extintores.</p>\n";
  modelo += "</body></html>";
  // The ANA folder must match the logged user set in Ambiente, and the path must lie under the
  // same data folder.
  escreve(a.dados.path() + QStringLiteral("/documentos/ANA/email/modelo1.htm"), modelo);
  for (auto _ : state) {
    // A new form on each pass puts construction, loading and destruction all inside the measured
    // time.
    mail::FrmMain f;
    f.load();
    benchmark::DoNotOptimize(f.paginahtml().size());
  }
}
BENCHMARK(BM_ComposerReadyWithTemplate)->Unit(benchmark::kMillisecond);

void BM_TenRecipientsWithA5MiBAttachment(benchmark::State& state) {
  Ambiente a;
  // The user and password given to the peer must equal those set in the company's record below, or
  // the login would not match.
  testmail::Peer peer("smtp_test_peer.py", true,
                      {QStringLiteral("--user"), QStringLiteral("ana"), QStringLiteral("--password"), QStringLiteral("Senha9")});
  const testmail::ConfiaNoPeer confia(peer);
  common::IssuingCompany& e = common::empresa();
  // The peer's port travels inside the server string, as host:port.
  e.servidorsmtp = QStringLiteral("127.0.0.1:%1").arg(peer.port);
  e.usuariosmtp = QStringLiteral("ana");
  e.senhasmtp = QStringLiteral("Senha9");
  const QString anexo = a.dados.path() + QStringLiteral("/planilha.xlsx");
  escreve(anexo, QByteArray(5 * 1024 * 1024, 'x'));
  QStringList para;
  for (int i = 0; i < 10; ++i) para << QStringLiteral("cliente%1@acme.com.br").arg(i);
  mail::FrmMain f;
  f.load();
  f.Check1->setChecked(false);
  f.txtsubject->setText(QStringLiteral("Proposta"));
  f.adicionaanexo(QStringLiteral("A1"), QStringLiteral("planilha.xlsx"), anexo);
  for (auto _ : state) f.enviaemail(para.join(u';'));
  // With one iteration registered, the flag read here is the result of that single send to all ten
  // addresses, joined by semicolons.
  if (f.enviadook != 1) state.SkipWithError("the messages did not all go");
}
BENCHMARK(BM_TenRecipientsWithA5MiBAttachment)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // Must be set before QApplication is constructed, because Qt chooses its platform plugin there.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}

// Mail reading: a stored message of 10 MiB (a long text body and an image
// attachment) rendered into its page beside it, attachments saved; the
// import of an IMAP inbox of 2,000 messages of which 50 come from
// registered parties (headers first, only those 50 fetched whole); and a
// POP3 mailbox of 1,000 messages read and filed by the junk-mail cleaner.
// Both mailboxes are served by a dovecot of the benchmark's own
// (tests/mail/dovecot_peer.h) on the embedded database.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/installation.h"
#include "common/keys.h"
#include "core/startup_state.h"
#include "mail/archive_pages.h"
#include "mail/contas_file.h"
#include "mail/dovecot_peer.h"  // tests/mail
#include "mail/importacao_record.h"
#include "mail/leitura_record.h"
#include "mail/mail_state.h"
#include "mail/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "registers/schema.h"
#include "support/scripted_dialogs.h"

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

const QString Ana = QStringLiteral("ana@empresa.com.br");  // the IMAP inbox
const QString Bia = QStringLiteral("bia@empresa.com.br");  // the POP3 mailbox
constexpr int Registrados = 50;

// The sender of message i of n: every (n / 50)th a registered party.
QByteArray remetente(int i, int n) {
  const int passo = n / Registrados;
  return i % passo == 0 ? "Cliente " + QByteArray::number(i / passo) + " <cliente" + QByteArray::number(i / passo) + "@cliente.com.br>"
                        : "Outro <outro" + QByteArray::number(i) + "@ok.com>";
}

// A dovecot with both mailboxes written straight into their maildirs, the
// mail catalog with the 50 registered addresses, and a data folder.
struct Caixas {
  testmail::Dovecot d{{Ana + QStringLiteral(":segredo"), Bia + QStringLiteral(":segredo")}};
  QTemporaryDir dados;
  ui::ScriptedDialogs dialogs;

  Caixas() {
    dialogs.setStrict(false);
    ui::setDialogs(&dialogs);
    if (!d.pronto) return;
    enche(Ana, 2000);
    enche(Bia, 1000);
    QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("dovecot:dovecot"), d.dir.filePath(QStringLiteral("mail"))});
    db::ServerSettings s;
    s.dataFolder = dados.path();
    auto banco = db::Database::open(s);
    db::install(*banco, db::schema(), {QStringLiteral("EMAILS")});
    for (int i = 0; i < Registrados; ++i)
      banco->execute(QStringLiteral("EMAILS"), QStringLiteral("INSERT INTO Emails (codigo, tipo, email) VALUES (?, 1, ?)"),
                     {QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')), QStringLiteral("cliente%1@cliente.com.br").arg(i)});
    benchsupport::adoptWithKeys(std::move(banco), {{"BANCMAIL", "EMAILS"}});
    core::startup().pastadados = dados.path() + u'/';
    core::startup().pastadocumentos = QStringLiteral("documentos/");
    common::instalacao().chavesmtp = QString::fromLatin1(QByteArray(32, '\x05').toBase64());
    common::instalacao().arquivoca = d.cert;
    mail::estadoemail().arquivouidl = dados.filePath(QStringLiteral("documentos/uidl.txt"));
    mail::gravacontas(dados.filePath(QStringLiteral("emails.txt")),
                      {{Ana, QStringLiteral("segredo"), QStringLiteral("127.0.0.1:%1").arg(d.portas.imaps)}});
    mail::gravaconfig(dados.filePath(QStringLiteral("config.txt")), {false, true});
  }
  ~Caixas() {
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }

  // n messages of about 3 KiB in the user's inbox, a new maildir file each.
  void enche(const QString& usuario, int n) const {
    const QString cur = d.dir.filePath(QStringLiteral("mail/") + usuario + QStringLiteral("/cur/"));
    for (const char* sub : {"cur", "new", "tmp"}) QDir().mkpath(d.dir.filePath(QStringLiteral("mail/") + usuario + u'/' + QLatin1String(sub)));
    const QByteArray corpo = QByteArray("Segue o relatório da inspeção dos extintores da unidade.\r\n").repeated(48);
    for (int i = 0; i < n; ++i) {
      const QByteArray data = "Sun, 10 Mar 2024 " + QByteArray::number(8 + i / 3600).rightJustified(2, '0') + ':' +
                              QByteArray::number(i / 60 % 60).rightJustified(2, '0') + ':' + QByteArray::number(i % 60).rightJustified(2, '0') +
                              " -0300";
      const QByteArray m = "Message-ID: <m" + QByteArray::number(i) + "@bench>\r\n" +
                           testmail::mensagem(remetente(i, n), usuario.toUtf8(), "Mensagem " + QByteArray::number(i), data, corpo);
      testmail::escreve(cur + QStringLiteral("%1.bench:2,").arg(1700000000 + i), m);
    }
  }
  mail::ContaCaixa conta(const QString& usuario, int protocolo) const {
    return {QStringLiteral("127.0.0.1"), usuario, QStringLiteral("segredo"), true, 0, protocolo,
            protocolo == 1 ? d.portas.imaps : d.portas.pop3s, d.cert};
  }
};

Caixas* caixas = nullptr;

// The IMAP import: 2,000 headers fetched together, the 50 registered
// parties' messages fetched whole and handed to the archive's writer.
void BM_ImportaImap2000(benchmark::State& state) {
  if (!caixas->d.pronto) return state.SkipWithError("dovecot is not installed");
  mail::Importacao r;
  for (auto _ : state) r = mail::importaemails(common::bancmail(), caixas->conta(Ana, 1));
  if (r.erro) return state.SkipWithError(r.erro->toUtf8().constData());
  state.counters["recebidos"] = r.recebidos;
  if (r.recebidos != Registrados) state.SkipWithError("the import filed the wrong messages");
}
BENCHMARK(BM_ImportaImap2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The cleaner's POP3 reading: 1,000 messages fetched, saved in their
// senders' folders and listed, the registered parties' 50 archived.
void BM_LePop3Mil(benchmark::State& state) {
  if (!caixas->d.pronto) return state.SkipWithError("dovecot is not installed");
  const QString inbox = caixas->dados.filePath(QStringLiteral("documentos/inbox"));
  mail::LeituraConta r;
  for (auto _ : state) {
    int apagados = 0;
    r = mail::leconta(common::bancmail(), caixas->conta(Bia, 0), inbox, apagados);
  }
  if (r.erro) return state.SkipWithError(r.erro->toUtf8().constData());
  state.counters["lidas"] = double(r.mensagens.size());
  if (r.mensagens.size() != 1000) state.SkipWithError("the reading listed the wrong messages");
}
BENCHMARK(BM_LePop3Mil)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  registers::declareSchema(db::schema());
  mail::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  caixas = new Caixas;
  benchsupport::ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  delete caixas;
  benchmark::Shutdown();
  return benchsupport::finish(reporter);
}

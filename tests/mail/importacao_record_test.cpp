// The import of the user's own mailbox from a real dovecot: sent mail filed
// under its registered recipient, received mail through the archive's
// writer with its attachment, receipts, calendar items and S/MIME passed
// over, a second run adding nothing, flags untouched, and a stop during the
// sent pass going on or not as answered; attachments of one name or of
// other scripts, long Message-IDs, and mail without a Date.

#include "mail/importacao_record.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include "common/installation.h"
#include "common/keys.h"
#include "core/startup_state.h"
#include "mail/anexo_record.h"
#include "mail/archive_pages.h"
#include "mail/archive_record.h"
#include "mail/contas_file.h"
#include "mail/mail_state.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "support/fake_clock.h"
#include "support/held_lock.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/test_database.h"
#include "mailbox_fixture.h"

namespace {

using testmail::mensagem;

using testmail::Ana;

QByteArray tipado(const QByteArray& de, const QByteArray& tipo) {
  return "From: " + de + "\r\nTo: " + Ana.toUtf8() + "\r\nSubject: especial\r\nDate: Sun, 10 Mar 2024 10:00:00 -0300\r\n"
         "MIME-Version: 1.0\r\nContent-Type: " + tipo + "\r\n\r\nx\r\n";
}

// The user's account in the cleaner's list, read over IMAP with TLS.
class ComConta : public testmail::CaixaDeTeste {
 protected:
  void SetUp() override {
    CaixaDeTeste::SetUp();
    if (IsSkipped()) return;
    mail::gravacontas(dados.filePath(QStringLiteral("emails.txt")),
                      {{Ana, QStringLiteral("segredo"), QStringLiteral("127.0.0.1:%1").arg(d.portas.imaps)}});
    mail::gravaconfig(dados.filePath(QStringLiteral("config.txt")), {false, true});
  }
  mail::Importacao importa() {
    const mail::Importacao r = mail::importaemails(common::bancmail(), *mail::contadousuario(Ana));
    EXPECT_FALSE(r.erro) << r.erro.value_or(QString()).toStdString();
    return r;
  }
  // A mail of the client with its attachments (name, content), its headers
  // before the MIME ones.
  static QByteArray comanexos(const QByteArray& cabecalhos, const std::vector<std::pair<QString, QByteArray>>& anexos) {
    QByteArray m = cabecalhos + "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"XX\"\r\n\r\n"
                                "--XX\r\nContent-Type: text/plain\r\n\r\nsegue\r\n";
    for (const auto& [nome, conteudo] : anexos)
      m += "--XX\r\nContent-Type: application/pdf\r\nContent-Disposition: attachment; filename*=utf-8''" +
           nome.toUtf8().toPercentEncoding() + "\r\nContent-Transfer-Encoding: base64\r\n\r\n" + conteudo.toBase64() + "\r\n";
    return m + "--XX--\r\n";
  }
  QStringList anexos() {
    QStringList l;
    for (db::RecordSet rs = mail().query(QStringLiteral("SELECT nome, anexo FROM ANEXOS ORDER BY nome")); !rs.eof(); rs.moveNext())
      l << rs[0].text() + u'=' + testmail::le(rs[1].text());
    return l;
  }
  // Every file under the received (or sent) mails' attachments folder, and the paths the archive records.
  QStringList arquivosrecebidos(const QString& pasta = QStringLiteral("recebidos")) const {
    QStringList l;
    for (QDirIterator it(mail::pastapaginas() + pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
      l << it.next();
    l.sort();
    return l;
  }
  QStringList caminhosgravados() {
    QStringList l;
    for (db::RecordSet rs = mail().query(QStringLiteral("SELECT anexo FROM ANEXOS ORDER BY anexo")); !rs.eof(); rs.moveNext())
      l << rs[0].text();
    return l;
  }
};

class Importa : public ComConta {
 protected:
  void SetUp() override {
    ComConta::SetUp();
    if (IsSkipped()) return;
    d.entrega(Ana, mensagem(Ana.toUtf8(), "livre@ok.com, contato@cliente.com.br", "Proposta", "Sat, 09 Mar 2024 09:00:00 -0300"),
              QStringLiteral("Sent"));
    d.entrega(Ana, mensagem(Ana.toUtf8(), "livre@ok.com", "Outro", "Sat, 09 Mar 2024 09:30:00 -0300"), QStringLiteral("Sent"));
    d.entrega(Ana, "From: Cliente <contato@cliente.com.br>\r\nTo: " + Ana.toUtf8() +
                       "\r\nSubject: Pedido\r\nDate: Sun, 10 Mar 2024 14:05:00 -0300\r\nMessage-ID: <p1@cliente>\r\nMIME-Version: 1.0\r\n"
                       "Content-Type: multipart/mixed; boundary=\"XX\"\r\n\r\n--XX\r\nContent-Type: text/plain\r\n\r\nsegue\r\n--XX\r\n"
                       "Content-Type: application/pdf\r\nContent-Disposition: attachment; filename=\"../pedido.pdf\"\r\n"
                       "Content-Transfer-Encoding: base64\r\n\r\nJVBERi0xLjQ=\r\n--XX--\r\n");
    d.entrega(Ana, mensagem("livre@ok.com", Ana.toUtf8(), "Livre", "Sun, 10 Mar 2024 15:00:00 -0300"));
    for (const QByteArray& t : {QByteArray("multipart/report; report-type=disposition-notification; boundary=\"b\""),
                                QByteArray("text/calendar; method=REQUEST"), QByteArray("application/pkcs7-mime; smime-type=enveloped-data")})
      d.entrega(Ana, tipado("contato@cliente.com.br", t));
  }
  int linhas(const char* tabela) {
    return mail().query(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QString::fromLatin1(tabela))).valueAt(0, 0).toInt();
  }
};

TEST_F(Importa, SentThenReceivedMailOfRegisteredPartiesIsFiledOnceAndNothingChangesOnTheServer) {
  const QStringList antes = d.flags(Ana);
  const std::optional<mail::ContaCaixa> conta = mail::contadousuario(Ana);
  ASSERT_TRUE(conta);
  EXPECT_TRUE(conta->ssl);
  EXPECT_FALSE(mail::contadousuario(QStringLiteral("bia@empresa.com.br")));
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    const mail::Importacao r = mail::importaemails(common::bancmail(), *conta);
    ASSERT_FALSE(r.erro) << r.erro->toStdString();
    EXPECT_EQ(r.enviados, vez == 0 ? 1 : 0);
    EXPECT_EQ(r.recebidos, 1);  // the writer itself keeps it once
    EXPECT_EQ(linhas("EMAIL ENVIADO"), 1);
    EXPECT_EQ(linhas("EMAIL RECEBIDO"), 1);
    EXPECT_EQ(linhas("ANEXOS"), 1);
  }
  const db::RecordSet enviado = mail().query(QStringLiteral("SELECT Email, Assunto, origem FROM [EMAIL ENVIADO]"));
  EXPECT_EQ(enviado.valueAt(0, 0).toString(), QStringLiteral("contato@cliente.com.br"));
  EXPECT_EQ(enviado.valueAt(0, 1).toString(), QStringLiteral("Proposta"));
  const db::RecordSet anexo = mail().query(QStringLiteral("SELECT idmail, anexo FROM ANEXOS"));
  EXPECT_TRUE(
              anexo.valueAt(0, 1).toString().startsWith(mail::pastapaginas() + QStringLiteral("recebidos/")))
      << anexo.valueAt(0, 1).toString().toStdString();
  EXPECT_EQ(testmail::le(anexo.valueAt(0, 1).toString()), QStringLiteral("%PDF-1.4"));
  // The received mail's reply page, which the client history's "Responder" opens.
  const QString id = mail().query(QStringLiteral("SELECT ID FROM [EMAIL RECEBIDO]")).valueAt(0, 0).toString();
  EXPECT_TRUE(testmail::le(mail::paginaresposta(id)).contains(QStringLiteral("segue")));
  EXPECT_EQ(d.flags(Ana), antes);
  EXPECT_EQ(d.assuntos(Ana).size(), 5);
}

// Each pass sets its maximum to its count + 1 and runs from its highest
// message down, the receipts and the like passed over without a step.
TEST_F(Importa, EachPassShowsItsProgressFromTheHighestMessageDown) {
  std::vector<std::pair<int, int>> passos;
  mail::AvisosImportacao avisos;
  avisos.progresso = [&](int valor, int maximo) { passos.emplace_back(valor, maximo); };
  mail::importaemails(common::bancmail(), *mail::contadousuario(Ana), avisos);
  const std::vector<std::pair<int, int>> esperados{{0, 3}, {0, 3}, {1, 3}, {0, 6}, {3, 6}, {4, 6}};
  EXPECT_EQ(passos, esperados);
}

// A failure of the archive ends its pass at the step it came at: the sent
// pass's end still lets the inbox be read.
TEST_F(Importa, AFailureOfTheArchiveEndsItsPassAtItsStep) {
  const mail::ContaCaixa conta = *mail::contadousuario(Ana);
  const struct {
    const char* tabela;
    int linhaenviados;
    std::optional<int> linharecebidos;
    int recebidos;
  } casos[] = {{"\"email enviado\"", 4, std::nullopt, 1}, {"emails", 3, 3, 0}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.tabela);
    mail().database().executeNative(QStringLiteral("DROP TABLE emails.") + QString::fromLatin1(caso.tabela));
    const mail::Importacao r = mail::importaemails(common::bancmail(), conta);
    ASSERT_TRUE(r.falhaenviados);
    EXPECT_EQ(r.falhaenviados->linha, caso.linhaenviados);
    EXPECT_NE(r.falhaenviados->numero, 0);
    EXPECT_FALSE(r.falhaenviados->texto.isEmpty());
    EXPECT_EQ(r.falharecebidos ? std::optional<int>(r.falharecebidos->linha) : std::nullopt, caso.linharecebidos);
    EXPECT_EQ(r.recebidos, caso.recebidos);
  }
}

TEST_F(Importa, AStopDuringTheSentPassGoesOnWithTheInboxOnlyWhenAnsweredYes) {
  const mail::ContaCaixa conta = *mail::contadousuario(Ana);
  for (bool segue : {false, true}) {
    SCOPED_TRACE(segue);
    mail::AvisosImportacao avisos;
    avisos.status = [](const QString& s) {
      if (s.startsWith(QStringLiteral("Aguarde Lendo Emails Enviados"))) mail::estadoemail().pararleitura = true;
    };
    int perguntas = 0;
    avisos.paraenviados = [&] { return ++perguntas, segue; };
    const mail::Importacao r = mail::importaemails(common::bancmail(), conta, avisos);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(r.parou, !segue);
    EXPECT_EQ(linhas("EMAIL RECEBIDO"), segue ? 1 : 0);
  }
}

// --- One case each ------------------------------------------------------------------

class ImportaCaso : public ComConta {};

// Names in other scripts stay readable, and a name another attachment of
// the mail has already is made free, so no file is written over another.
TEST_F(ImportaCaso, AttachmentsInOtherScriptsOrOfOneNameKeepAFileEach) {
  d.entrega(Ana, comanexos("From: contato@cliente.com.br\r\nTo: " + Ana.toUtf8() +
                               "\r\nSubject: Docs\r\nDate: Sun, 10 Mar 2024 14:05:00 -0300\r\nMessage-ID: <d1@cliente>\r\n",
                           {{QStringLiteral("отчёт.pdf"), "um"},
                            {QStringLiteral("счёт.pdf"), "dois"},
                            {QStringLiteral("报告.pdf"), "tres"},
                            {QStringLiteral("a/../報告.pdf"), "quatro"},
                            {QStringLiteral("отчёт.pdf"), "cinco"}}));
  importa();
  EXPECT_EQ(anexos(), (QStringList{QStringLiteral("a..報告.pdf=quatro"), QStringLiteral("отчёт-2.pdf=cinco"),
                                   QStringLiteral("отчёт.pdf=um"), QStringLiteral("счёт.pdf=dois"), QStringLiteral("报告.pdf=tres")}));
  for (db::RecordSet rs = mail().query(QStringLiteral("SELECT anexo FROM ANEXOS")); !rs.eof(); rs.moveNext())
    EXPECT_TRUE(rs[0].text().startsWith(mail::pastapaginas() + QStringLiteral("recebidos/"))) << rs[0].text().toStdString();
  importa();  // read again: nothing more
  EXPECT_EQ(anexos().size(), 5);
}

// A message of a registered party larger than the import fetches, in the
// inbox or among the sent mails, stays on the server and is named, its
// sender, subject and size, in a status line and in the result, at every
// import: a mail the archive lacks is never passed over without a word.
TEST_F(ImportaCaso, AMessageTooLargeToFetchIsNamedAtEveryImportAndStaysOnTheServer) {
  QByteArray corpo;
  while (corpo.size() <= mail::MaxMensagem) corpo += QByteArray(76, 'x') + "\r\n";
  d.entrega(Ana, mensagem("Cliente <contato@cliente.com.br>", Ana.toUtf8(), "Planta do galpao", "Mon, 11 Mar 2024 08:00:00 -0300", corpo));
  d.entrega(Ana, mensagem(Ana.toUtf8(), "contato@cliente.com.br", "Planta enviada", "Mon, 11 Mar 2024 09:00:00 -0300", corpo),
            QStringLiteral("Sent"));
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    QStringList linhas;
    mail::AvisosImportacao avisos;
    avisos.status = [&](const QString& t) {
      if (t.startsWith(QStringLiteral("Deixada no servidor"))) linhas << t;
    };
    const mail::Importacao r = mail::importaemails(common::bancmail(), *mail::contadousuario(Ana), avisos);
    ASSERT_FALSE(r.erro) << r.erro->toStdString();
    ASSERT_EQ(r.grandes.size(), 2u);
    EXPECT_EQ(r.grandes[0].assunto, QStringLiteral("Planta enviada"));
    EXPECT_EQ(r.grandes[1].remetente, QStringLiteral("Cliente <contato@cliente.com.br>"));
    EXPECT_EQ(r.grandes[1].assunto, QStringLiteral("Planta do galpao"));
    EXPECT_GT(r.grandes[1].tamanho, mail::MaxMensagem);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("Deixada no servidor por passar de 50 MB: De ") + Ana +
                                       QStringLiteral(": \"Planta enviada\" (50,0 MB)"),
                                   QStringLiteral("Deixada no servidor por passar de 50 MB: De Cliente <contato@cliente.com.br>: "
                                                  "\"Planta do galpao\" (50,0 MB)")}));
    EXPECT_EQ(r.enviados + r.recebidos, 0);
  }
  EXPECT_TRUE(d.assuntos(Ana).contains(QStringLiteral("Planta do galpao")));
}

// Two sent mails whose Message-IDs differ only past the 60th character are
// two mails; a mail an earlier version filed under the first 50 characters
// of its Message-ID is known again and takes its whole identity.
TEST_F(ImportaCaso, ALongMessageIdIsTheMailsWholeIdentity) {
  const QByteArray comum = "<" + QByteArray(60, 'a');
  for (const char* fim : {"1@empresa>", "2@empresa>"})
    d.entrega(Ana,
              "From: " + Ana.toUtf8() + "\r\nTo: contato@cliente.com.br\r\nSubject: Proposta " + fim + "\r\nMessage-ID: " + comum +
                  fim + "\r\nDate: Sat, 09 Mar 2024 09:00:0" + fim[0] + " -0300\r\n\r\ncorpo\r\n",
              QStringLiteral("Sent"));
  const QString antiga = QString(50, u'a');
  const QDateTime quando(QDate(2024, 3, 9), QTime(9, 0, 3), QTimeZone(-3 * 3600));
  d.entrega(Ana,
            "From: " + Ana.toUtf8() + "\r\nTo: contato@cliente.com.br\r\nSubject: Antiga\r\nMessage-ID: " + comum +
                "3@empresa>\r\nDate: Sat, 09 Mar 2024 09:00:03 -0300\r\n\r\ncorpo\r\n",
            QStringLiteral("Sent"));
  mail().execute(QStringLiteral("INSERT INTO [EMAIL ENVIADO] (Email, Assunto, IDENTRY, [data envio]) VALUES (?, 'Antiga', ?, ?)"),
                 {QStringLiteral("contato@cliente.com.br"), antiga, quando.toLocalTime()});
  mail().execute(QStringLiteral("INSERT INTO ANEXOS (idmail, nome) VALUES (?, 'antiga.pdf')"), {antiga});
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    EXPECT_EQ(importa().enviados, vez == 0 ? 2 : 0);
    EXPECT_EQ(mail().query(QStringLiteral("SELECT COUNT(*) FROM [EMAIL ENVIADO]")).valueAt(0, 0).toInt(), 3);
  }
  QStringList ids;
  for (db::RecordSet rs = mail().query(QStringLiteral("SELECT IDENTRY FROM [EMAIL ENVIADO] ORDER BY Assunto")); !rs.eof(); rs.moveNext())
    ids << rs[0].text();
  ASSERT_EQ(ids.size(), 3);
  EXPECT_EQ(ids.size(), QSet<QString>(ids.begin(), ids.end()).size());
  for (const QString& id : ids) EXPECT_LE(id.size(), 50) << id.toStdString();
  EXPECT_NE(ids[0], antiga);
  EXPECT_EQ(mail().query(QStringLiteral("SELECT idmail FROM ANEXOS")).valueAt(0, 0).toString(), ids[0]);
}

// A mail without a Date header is filed at the time it reached the
// mailbox, its topmost Received header; two such mails of one sender are
// two mails, and an attachment row takes its mail's time.
TEST_F(ImportaCaso, MailWithoutADateTakesItsArrivalTime) {
  for (const char* minuto : {"00", "05"})
    d.entrega(Ana, comanexos("Received: from mx.empresa by imap.empresa; Mon, 11 Mar 2024 08:" + QByteArray(minuto) +
                                 ":00 -0300\r\nReceived: from cliente by mx.empresa; Mon, 11 Mar 2024 07:00:00 -0300\r\n"
                                 "From: contato@cliente.com.br\r\nTo: " + Ana.toUtf8() + "\r\nSubject: Sem data " + minuto + "\r\n",
                             {{QStringLiteral("pedido.pdf"), minuto}}));
  importa();
  const auto hora = [](int minuto) { return QDateTime(QDate(2024, 3, 11), QTime(8, minuto), QTimeZone(-3 * 3600)).toLocalTime(); };
  const auto horas = [&](const char* sql) {
    QList<QDateTime> l;
    for (db::RecordSet rs = mail().query(QString::fromLatin1(sql)); !rs.eof(); rs.moveNext()) l << rs[0].toDateTime();
    return l;
  };
  const QList<QDateTime> esperadas{hora(0), hora(5)};
  EXPECT_EQ(horas("SELECT [DATA recebimento] FROM [EMAIL RECEBIDO] ORDER BY [DATA recebimento]"), esperadas);
  EXPECT_EQ(horas("SELECT dataemail FROM ANEXOS ORDER BY dataemail"), esperadas);
}

// Two mails of one sender with neither a Date nor a Received header,
// imported again and again as time goes on: each is filed once, the first
// with its attachment.
TEST_F(ImportaCaso, MailWithoutAnyTimeIsFiledOnceWhateverTheImportsTime) {
  const QByteArray cabecalhos = "From: contato@cliente.com.br\r\nTo: " + Ana.toUtf8() + "\r\nSubject: ";
  d.entrega(Ana, comanexos(cabecalhos + "sem-data-1\r\n", {{QStringLiteral("pedido.pdf"), "um"}}));
  d.entrega(Ana, comanexos(cabecalhos + "sem-data-2\r\n", {}));
  ui::FakeClock relogio;
  ui::setClock(&relogio);
  const auto restaura = qScopeGuard([] { ui::setClock(nullptr); });
  for (int vez = 0; vez < 3; ++vez) {
    SCOPED_TRACE(vez);
    importa();
    QStringList assuntos;
    for (db::RecordSet rs = mail().query(QStringLiteral("SELECT Assunto FROM [EMAIL RECEBIDO] ORDER BY Assunto")); !rs.eof();
         rs.moveNext())
      assuntos << rs[0].text();
    EXPECT_EQ(assuntos, (QStringList{QStringLiteral("sem-data-1"), QStringLiteral("sem-data-2")}));
    EXPECT_EQ(anexos(), QStringList{QStringLiteral("pedido.pdf=um")});
    relogio.advance(61 * 1000);
  }
}

// A received mail is filed with its attachments or not at all: a reading
// that fails on the attachments leaves no mail, and the next one files the
// mail with them.
TEST_F(ImportaCaso, AReceivedMailIsFiledWithItsAttachmentsOrNotAtAll) {
  d.entrega(Ana, comanexos("From: contato@cliente.com.br\r\nTo: " + Ana.toUtf8() +
                               "\r\nSubject: Pedido\r\nDate: Sun, 10 Mar 2024 14:05:00 -0300\r\nMessage-ID: <p2@cliente>\r\n",
                           {{QStringLiteral("pedido.pdf"), "um"}}));
  db::Database& banco = mail().database();
  banco.executeNative(QStringLiteral("ALTER TABLE emails.anexos RENAME TO anexos_fora"));
  const mail::Importacao falha = mail::importaemails(common::bancmail(), *mail::contadousuario(Ana));
  banco.executeNative(QStringLiteral("ALTER TABLE emails.anexos_fora RENAME TO anexos"));
  ASSERT_TRUE(falha.falharecebidos);
  EXPECT_EQ(falha.falharecebidos->linha, 6);
  EXPECT_EQ(mail().query(QStringLiteral("SELECT COUNT(*) FROM [EMAIL RECEBIDO]")).valueAt(0, 0).toInt(), 0);
  EXPECT_EQ(arquivosrecebidos(), QStringList{}) << "the files of a mail not filed are taken back";
  importa();
  EXPECT_EQ(mail().query(QStringLiteral("SELECT COUNT(*) FROM [EMAIL RECEBIDO]")).valueAt(0, 0).toInt(), 1);
  EXPECT_EQ(anexos(), QStringList{QStringLiteral("pedido.pdf=um")});
  const qint64 id = db::toInteger(mail().query(QStringLiteral("SELECT ID FROM [EMAIL RECEBIDO]")).valueAt(0, 0));
  EXPECT_EQ(mail().query(QStringLiteral("SELECT idmail FROM ANEXOS")).valueAt(0, 0).toString(), mail::chaverecebido(id));
}

// A sent mail is filed with its attachments or not at all: a filing the
// archive refuses leaves neither their rows nor their files, and the next
// import files the mail with them, once.
TEST_F(ImportaCaso, ASentMailIsFiledWithItsAttachmentsOrNotAtAll) {
  d.entrega(Ana,
            comanexos("From: " + Ana.toUtf8() + "\r\nTo: contato@cliente.com.br\r\nSubject: Proposta\r\n"
                      "Date: Sat, 09 Mar 2024 09:00:00 -0300\r\nMessage-ID: <s1@empresa>\r\n",
                      {{QStringLiteral("proposta.pdf"), "um"}}),
            QStringLiteral("Sent"));
  testsupport::recusaescrita(mail().database(), QStringLiteral("EMAILS"), QStringLiteral("EMAIL ENVIADO"), {QStringLiteral("INSERT")});
  const mail::Importacao falha = mail::importaemails(common::bancmail(), *mail::contadousuario(Ana));
  ASSERT_TRUE(falha.falhaenviados);
  EXPECT_EQ(falha.falhaenviados->linha, 7);
  EXPECT_EQ(anexos(), QStringList{});
  EXPECT_EQ(arquivosrecebidos(QStringLiteral("enviados")), QStringList{}) << "the files of a mail not filed are taken back";
  mail().database().executeNative(backend() == db::Backend::Postgres ? QStringLiteral("DROP TRIGGER recusa ON emails.\"email enviado\"")
                                                                     : QStringLiteral("DROP TRIGGER emails.\"recusa INSERT email enviado\""));
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    importa();
    EXPECT_EQ(mail().query(QStringLiteral("SELECT COUNT(*) FROM [EMAIL ENVIADO]")).valueAt(0, 0).toInt(), 1);
    EXPECT_EQ(anexos(), QStringList{QStringLiteral("proposta.pdf=um")});
    EXPECT_EQ(arquivosrecebidos(QStringLiteral("enviados")), caminhosgravados());
  }
}

// Two stations importing one mailbox at once, the first held as it files a
// sent mail: the second waits for that mail's turn and then finds it filed,
// so the mail, its attachment row and its file are there once.
TEST_F(ImportaCaso, TwoStationsImportingOneMailboxFileASentMailOnce) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  d.entrega(Ana,
            comanexos("From: " + Ana.toUtf8() + "\r\nTo: contato@cliente.com.br\r\nSubject: Proposta\r\n"
                      "Date: Sat, 09 Mar 2024 09:00:00 -0300\r\nMessage-ID: <s2@empresa>\r\n",
                      {{QStringLiteral("proposta.pdf"), "um"}}),
            QStringLiteral("Sent"));
  const mail::ContaCaixa conta = *mail::contadousuario(Ana);
  db::Database& meu = mail().database();
  const auto observador = testDatabase().connect();  // outside the held transaction, which sees no waits
  // What holds the first station's filing: the mail's row waits for the test's lock.
  meu.executeNative(QStringLiteral("BEGIN"));
  meu.executeNative(QStringLiteral("LOCK TABLE emails.\"email enviado\" IN SHARE MODE"));
  {
    testsupport::OutrasEstacoes estacoes(testDatabase().settings(), {QStringLiteral("BANCMAIL")}, 2,
                                         [&](db::ConnectionSet& set, int) {
                                           const mail::Importacao r = mail::importaemails(set.get(QStringLiteral("BANCMAIL")), conta);
                                           EXPECT_FALSE(r.falhaenviados) << r.falhaenviados->texto.toStdString();
                                         });
    EXPECT_EQ(estacoes.esperambloqueio(*observador), 2);
    meu.executeNative(QStringLiteral("ROLLBACK"));
    estacoes.termina();
  }
  EXPECT_EQ(mail().query(QStringLiteral("SELECT COUNT(*) FROM [EMAIL ENVIADO]")).valueAt(0, 0).toInt(), 1);
  EXPECT_EQ(anexos(), QStringList{QStringLiteral("proposta.pdf=um")});
  EXPECT_EQ(arquivosrecebidos(QStringLiteral("enviados")), caminhosgravados());
}

// A folder marked as being filed under an ID no stored mail has is another
// station's filing under way while its mark is young: an import leaves it;
// once the mark is an hour old the filing was cut off, and it goes.
TEST_F(ImportaCaso, AFolderAnotherStationIsFilingStaysUntilItsMarkIsOld) {
  const QString pasta = mail::pastapaginas() + QStringLiteral("recebidos/999");
  ASSERT_TRUE(QDir().mkpath(pasta));
  for (const QString& nome : {QStringLiteral(".gravando"), QStringLiteral("pedido.pdf")}) {
    QFile f(pasta + u'/' + nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  importa();
  EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/pedido.pdf"))) << "another station's filing lost its file";
  {
    QFile f(pasta + QStringLiteral("/.gravando"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-7200), QFileDevice::FileModificationTime));
  }
  importa();
  EXPECT_FALSE(QDir(pasta).exists());
}

// An import killed in the middle of a mail, its attachment written and
// its rows not yet stored (held back here by a lock of the test's own, in
// a process of its own), leaves nothing a later import meets: the next one
// files a newer mail with an attachment of the same name and the killed
// mail, each with its own file under its own name, and no other file.
TEST_F(ImportaCaso, AnImportKilledInTheMiddleOfAMailLeavesNoFileBehind) {
  const auto pedido = [](const QByteArray& assunto, const QByteArray& data, const QByteArray& conteudo) {
    return comanexos("From: contato@cliente.com.br\r\nTo: " + Ana.toUtf8() + "\r\nSubject: " + assunto + "\r\nDate: " + data +
                         "\r\nMessage-ID: <" + assunto + "@cliente>\r\n",
                     {{QStringLiteral("pedido.pdf"), conteudo}});
  };
  d.entrega(Ana, pedido("cortado", "Sun, 10 Mar 2024 14:05:00 -0300", "do cortado"));
  const mail::ContaCaixa conta = *mail::contadousuario(Ana);
  const db::ServerSettings banco = testDatabase().settings();
  db::Database& meu = mail().database();
  // The lock the child's attachment row waits for (PostgreSQL), or its commit (SQLite).
  meu.executeNative(QStringLiteral("BEGIN"));
  meu.executeNative(backend() == db::Backend::Postgres ? QStringLiteral("LOCK TABLE emails.anexos IN SHARE MODE")
                                                       : QStringLiteral("SELECT COUNT(*) FROM emails.anexos"));
  const pid_t filho = fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    // The program's connections anew: the parent's is left as it stands.
    try {
      db::ConnectionSet& set = db::connections();
      static_cast<void>(set.release().release());
      set.setServer(banco);
      set.open(QStringLiteral("BANCMAIL"));
      mail::importaemails(common::bancmail(), conta);
    } catch (...) {
    }
    _exit(0);
  }
  bool escrito = false;
  int estado = 0;
  for (QDeadlineTimer limite(120000); !limite.hasExpired() && !escrito;) {
    escrito = arquivosrecebidos().filter(QStringLiteral("pedido.pdf")).size() > 0;
    if (!escrito && waitpid(filho, &estado, WNOHANG) == filho) break;
    if (!escrito) QThread::msleep(5);
  }
  kill(filho, SIGKILL);
  waitpid(filho, &estado, 0);
  meu.executeNative(QStringLiteral("ROLLBACK"));
  ASSERT_TRUE(escrito) << "the child never wrote the attachment";
  ASSERT_TRUE(WIFSIGNALED(estado));
  EXPECT_EQ(mail().query(QStringLiteral("SELECT COUNT(*) FROM [EMAIL RECEBIDO]")).valueAt(0, 0).toInt(), 0);
  // The killed filing's mark an hour and more old, as the next import
  // finds it once no station can still be filing that mail.
  for (const QString& marca : arquivosrecebidos().filter(QStringLiteral(".gravando"))) {
    QFile f(marca);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-7200), QFileDevice::FileModificationTime));
  }

  d.entrega(Ana, pedido("novo", "Mon, 11 Mar 2024 09:00:00 -0300", "do novo"));
  importa();
  QStringList guardados = anexos();
  guardados.sort();
  EXPECT_EQ(guardados, (QStringList{QStringLiteral("pedido.pdf=do cortado"), QStringLiteral("pedido.pdf=do novo")}));
  EXPECT_EQ(arquivosrecebidos(), caminhosgravados());
}

}  // namespace

/*
 * Sends real messages from the mail object to a local SMTP peer, plain or with TLS, and compares
 * what arrived with what was set. Results come back through signals: Status for the steps, then
 * SendFailed or SendSuccesful; the fixture gathers them into lists and a counter that the tests
 * read after Send returns. Send does not return before the exchange is over and runs no event loop
 * meanwhile. Problems already known from the properties stop it before it connects.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "mail/clssendmail.h"
#include "support/scripted_dialogs.h"
#include "support/program_state.h"
#include "support/qt_print.h"
#include "support/smtp_peer.h"

namespace {

using testsupport::SmtpPeer;

// The lists and the success counter grow with each send and are not reset by it, so a test that
// sends twice must clear what it reads in between. The dialogs are declared before the mail object
// and thus outlive it.
class SendMail : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetProgramState();
    ui::setDialogs(&dialogs);
    QObject::connect(&mail, &mail::clsSendMail::Status, [this](const QString& s) { status << s; });
    QObject::connect(&mail, &mail::clsSendMail::SendFailed, [this](const QString& s) { failures << s; });
    QObject::connect(&mail, &mail::clsSendMail::SendSuccesful, [this] { ++successes; });
  }
  void TearDown() override { testsupport::resetProgramState(); }

  // Validation modes and the delimiter are set before the host and the recipients, because those
  // setters check and split by what is in force at that moment.
  void address(quint16 port) {
    mail.setSMTPHostValidation(3);
    mail.setEmailAddressValidation(1);
    mail.setDelimiter(QStringLiteral(";"));
    mail.setSMTPHost(QStringLiteral("127.0.0.1"));
    mail.setSMTPPort(port);
    mail.setConnectTimeout(10);
    mail.setMessageTimeout(10);
    mail.setFrom(QStringLiteral("relatorios@empresa.com.br"));
    mail.setFromDisplayName(QStringLiteral("Empresa Modelo"));
    mail.setRecipient(QStringLiteral("gerente@empresa.com.br;auditoria@empresa.com.br"));
  }

  ui::ScriptedDialogs dialogs;
  mail::clsSendMail mail;
  QStringList status, failures;
  int successes = 0;
};

}  // namespace

TEST_F(SendMail, AReportGoesOutWithItsAttachment) {
  SmtpPeer peer(false);
  QTemporaryDir files;
  const QString pdf = files.filePath(QStringLiteral("VENDAS.PDF"));
  QByteArray content;
  // The bytes run from 0 to 250 and start over, so the file holds NUL, line breaks and bytes above
  // 127, which a transfer as plain text would damage.
  for (int i = 0; i < 5000; ++i) content += char(i % 251);
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(content);
  f.close();
  address(peer.port);
  mail.setSubject(QStringLiteral("Relatório de Peças"));
  // The second line begins with a dot, which SMTP doubles on the wire because a lone dot ends the
  // message.
  mail.setMessage(QStringLiteral("<b>Segue</b> o relatório.\r\n.linha com ponto"));
  mail.setAsHTML(true);
  mail.setAttachment(pdf);
  mail.setPriority(0);
  mail.setUseAuthentication(true);  // the peer offers no login: the mail goes without
  mail.Send();

  EXPECT_TRUE(failures.isEmpty()) << failures.join(QStringLiteral("|")).toStdString();
  EXPECT_EQ(successes, 1);
  // Success is also shown in a box here; a later test turns that off with setShowSuccess(false).
  EXPECT_TRUE(dialogs.questions().contains(QStringLiteral("SendSuccesful")));
  EXPECT_TRUE(status.contains(QStringLiteral("Login Not Supported by Host, Continuing...")));
  EXPECT_EQ(status.last(), QStringLiteral("Closing Connection..."));
  const QStringList got = peer.messages();
  ASSERT_EQ(got.size(), 1);
  const QString m = got[0];
  EXPECT_TRUE(m.contains(QStringLiteral("From: \"Empresa Modelo\" <relatorios@empresa.com.br>")));
  EXPECT_TRUE(m.contains(QStringLiteral("Subject: =?ISO-8859-1?B?") +
                         QString::fromLatin1(QStringLiteral("Relatório de Peças").toLatin1().toBase64())));
  EXPECT_TRUE(m.contains(QStringLiteral("Content-Type: multipart/mixed;")));
  EXPECT_TRUE(m.contains(QStringLiteral("Content-Type: text/html;")));
  // Either form passes: the line as it travels, with the doubled dot, or with the extra dot taken
  // off again.
  EXPECT_TRUE(m.contains(QStringLiteral("\n..linha com ponto")) || m.contains(QStringLiteral("\n.linha com ponto")));
  EXPECT_TRUE(m.contains(QStringLiteral("Content-Type: application/pdf;")));
  EXPECT_TRUE(m.contains(QStringLiteral("filename=\"VENDAS.PDF\"")));
  // The attachment arrives whole.
  const qsizetype start = m.indexOf(QStringLiteral("filename=\"VENDAS.PDF\""));
  // The part's data lies between the blank line that ends its headers and the next boundary.
  // fromBase64 skips the line breaks inside it, so the 5000 bytes can be compared directly.
  const qsizetype body = m.indexOf(QStringLiteral("\n\n"), start) + 2;
  const qsizetype end = m.indexOf(QStringLiteral("\n--"), body);
  EXPECT_EQ(QByteArray::fromBase64(m.mid(body, end - body).toLatin1()), content);
}

TEST_F(SendMail, ProblemsFoundBeforeSendingAreReportedTogether) {
  // An empty sender records nothing in its setter, so its message is added by Send itself and
  // comes last, although it was set first.
  mail.setFrom(QString());
  mail.setRecipient(QStringLiteral("sem-arroba;"));
  mail.setAttachment(QStringLiteral("/nao/existe.pdf"));
  mail.setSMTPPort(70000);
  mail.Send();
  // One signal carries all four problems, each message closed by a CR LF.
  ASSERT_EQ(failures.size(), 1);
  EXPECT_EQ(failures[0],
            QStringLiteral("Missing or Invalid Recipient E-mail Address\r\nThe file you tried to attach does not exist\r\n"
                           "Invalid Remote Port\r\nMissing or Invalid Sender E-mail Address\r\n"));
  EXPECT_TRUE(status.isEmpty());  // no connection was tried
  // Header injection through a recipient is refused too.
  failures.clear();
  mail.setFrom(QStringLiteral("a@b.com"));
  mail.setRecipient(QStringLiteral("x@y.com\r\nBcc: z@w.com"));
  EXPECT_TRUE(mail.errors().contains(QStringLiteral("Missing or Invalid Recipient E-mail Address")));
}

TEST_F(SendMail, StartTlsIsUsedAndThePeerCertificateChecked) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS in this Qt";
  {
    // An unknown certificate: nothing is sent, and the login never travels.
    SmtpPeer peer(true);
    address(peer.port);
    mail.setUseAuthentication(true);
    mail.setUsuario(QStringLiteral("relatorios"));
    mail.setPassword(QStringLiteral("Segredo1"));
    mail.setMessage(QStringLiteral("x"));
    mail.Send();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith(QLatin1String("TLS: "))) << failures[0].toStdString();
    EXPECT_FALSE(status.contains(QStringLiteral("Sending Login Authentication...")));
    EXPECT_TRUE(peer.messages().isEmpty());
  }
  // Both halves write to the same lists, the second through its own connections, so the first
  // one's entries must go.
  failures.clear();
  status.clear();
  {
    // A trusted certificate: the login goes over TLS, and the server's refusal is the failure.
    SmtpPeer peer(true);
    mail::clsSendMail trusted;
    QObject::connect(&trusted, &mail::clsSendMail::Status, [this](const QString& s) { status << s; });
    QObject::connect(&trusted, &mail::clsSendMail::SendFailed, [this](const QString& s) { failures << s; });
    trusted.setTrustedCertificates(QSslCertificate::fromPath(peer.cert));
    trusted.setSMTPHost(QStringLiteral("127.0.0.1"));
    trusted.setSMTPPort(peer.port);
    trusted.setConnectTimeout(10);
    trusted.setFrom(QStringLiteral("relatorios@empresa.com.br"));
    trusted.setRecipient(QStringLiteral("gerente@empresa.com.br"));
    trusted.setUseAuthentication(true);
    trusted.setUsuario(QStringLiteral("relatorios"));
    trusted.setPassword(QStringLiteral("Segredo1"));
    trusted.Send();
    // Reaching the login shows that the TLS step passed; the peer then answers 535, SMTP's code
    // for a failed login, and that reply becomes the failure text.
    EXPECT_TRUE(status.contains(QStringLiteral("Sending Login Authentication...")));
    EXPECT_TRUE(status.contains(QStringLiteral("Host Login Failed!")));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith(QLatin1String("535"))) << failures[0].toStdString();
    EXPECT_TRUE(peer.messages().isEmpty());
  }
}

// Why a connection failed is told in the user's words, never in the
// socket's or the TLS layer's English.
TEST_F(SendMail, AFailedConnectionIsToldInPortuguese) {
  quint16 fechada = 0;
  {
    // Listening on a free port and closing again at the end of the block yields a number on which
    // nothing listens, so the connection is refused.
    QTcpServer s;
    ASSERT_TRUE(s.listen(QHostAddress::LocalHost));
    fechada = s.serverPort();
  }
  address(fechada);
  mail.setConnectRetry(1);
  mail.setMessage(QStringLiteral("x"));
  mail.Send();
  ASSERT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures[0].contains(QStringLiteral("o servidor recusou a conexão"))) << failures[0].toStdString();
  EXPECT_FALSE(failures[0].contains(QLatin1String("refused"), Qt::CaseInsensitive)) << failures[0].toStdString();
  // A plain return, not a skip: the first half has already been checked and counts as a pass.
  if (!QSslSocket::supportsSsl()) return;
  failures.clear();
  SmtpPeer peer(true);  // its certificate is of no authority this station trusts
  address(peer.port);
  mail.setMessage(QStringLiteral("x"));
  mail.Send();
  ASSERT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures[0].contains(QStringLiteral("TLS: o certificado do servidor"))) << failures[0].toStdString();
  // The Portuguese certificado does not contain certificate, so the expected text passes while
  // English wording is caught.
  for (const char* ingles : {"certificate", "issuer", "signed", "handshake"})
    EXPECT_FALSE(failures[0].contains(QLatin1String(ingles), Qt::CaseInsensitive)) << failures[0].toStdString();
}

TEST_F(SendMail, AMessageThatRequiresTlsIsNotSentToAPlainServer) {
  SmtpPeer peer(false);
  address(peer.port);
  // With this set a missing TLS offer ends the send in failure; without it, as in the report test,
  // a plain server gets the mail.
  mail.setRequireTLS(true);
  mail.setMessage(QStringLiteral("Senha: segredo"));
  mail.Send();
  ASSERT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures[0].contains(QStringLiteral("conexão segura"))) << failures[0].toStdString();
  EXPECT_EQ(successes, 0);
  EXPECT_TRUE(peer.messages().isEmpty());
}

// A send waits for the server without running an event loop: a timer or a
// queued call to a form's handler posted before it runs only after it.
TEST_F(SendMail, NothingPostedRunsWhileASendIsUnderWay) {
  for (const bool tls : {false, true}) {
    if (tls && !QSslSocket::supportsSsl()) continue;
    SmtpPeer peer(tls);
    mail::clsSendMail envio;
    QStringList ordem;
    QObject::connect(&envio, &mail::clsSendMail::Status, [&](const QString& s) { ordem << s; });
    QObject::connect(&envio, &mail::clsSendMail::SendSuccesful, [&] { ordem << QStringLiteral("sucesso"); });
    if (tls) envio.setTrustedCertificates(QSslCertificate::fromPath(peer.cert));
    envio.setSMTPHost(QStringLiteral("127.0.0.1"));
    envio.setSMTPPort(peer.port);
    envio.setConnectTimeout(10);
    envio.setMessageTimeout(10);
    envio.setShowSuccess(false);
    envio.setFrom(QStringLiteral("relatorios@empresa.com.br"));
    envio.setRecipient(QStringLiteral("gerente@empresa.com.br"));
    envio.setMessage(QString(200000, u'x'));  // more than one write of the socket
    QObject form;
    // Both calls are posted before Send and need a running event loop. If Send ran one while
    // waiting, they would land in ordem ahead of sucesso.
    QTimer::singleShot(0, &form, [&] { ordem << QStringLiteral("timer"); });
    QMetaObject::invokeMethod(
        &form, [&] { ordem << QStringLiteral("Command1_Click"); }, Qt::QueuedConnection);
    envio.Send();
    ASSERT_FALSE(ordem.isEmpty());
    EXPECT_EQ(ordem.last(), QStringLiteral("sucesso")) << ordem.join(u'|').toStdString();
    EXPECT_FALSE(ordem.contains(QStringLiteral("timer")));
    EXPECT_FALSE(ordem.contains(QStringLiteral("Command1_Click")));
    // Now the loop runs and both calls arrive: they were pending all along, not lost, which gives
    // the checks above their weight.
    QTest::qWait(50);
    EXPECT_TRUE(ordem.contains(QStringLiteral("timer")));
    EXPECT_TRUE(ordem.contains(QStringLiteral("Command1_Click")));
    ASSERT_EQ(peer.messages().size(), 1) << tls;
    // SMTP allows 998 characters in a line, so the body is looked for as a run of 900, not whole.
    EXPECT_TRUE(peer.messages()[0].contains(QString(200000, u'x').left(900)));
  }
}

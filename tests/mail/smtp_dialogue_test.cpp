/*
 * Runs clsSendMail against scripted SMTP and POP3 peers on the loopback address and checks both
 * ends of the dialogue. The fixture collects the sender's signals in lists and counters, while the
 * peer keeps a log of the commands it got and the messages it took. A test builds a peer, hooks
 * the signals with watch, fills in a valid mail with address, changes the one or two settings it
 * is about and calls Send. The collected signals add up over the senders of one test, so a test
 * with several cases clears them in between or counts on the sum.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSettings>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include "mail/clssendmail.h"
#include "mail/mx_lookup.h"
#include "platform/win/registry_settings.h"
#include "support/program_state.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "mail_peers.h"

namespace {

using mail::clsSendMail;

using testmail::freePort;
using testmail::Peer;

// Owns what the signal handlers write to, so a sender declared inside a test body is gone before
// the lists its handlers point at.
class SmtpDialogue : public ::testing::Test {
 protected:
  // The settings paths are turned to the temporary directory before a sender is built, so values
  // saved by one test do not reach the user's own settings or the next test.
  void SetUp() override {
    testsupport::resetProgramState();
    ui::setDialogs(&dialogs);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, store.path());
  }
  // The MX lookup is replaced by some tests and is global, so it is put back after each test
  // whether or not that test touched it.
  void TearDown() override {
    mail::resetConsultamx();
    testsupport::resetProgramState();
  }

  // Call it before Connect or Send, or the first texts are lost. The handlers add to the fixture's
  // lists without clearing them, so two watched senders write into the same ones.
  void watch(clsSendMail& m) {
    QObject::connect(&m, &clsSendMail::Status, [this](const QString& s) { status << s; });
    QObject::connect(&m, &clsSendMail::SendFailed, [this](const QString& s) { failures << s; });
    QObject::connect(&m, &clsSendMail::SendSuccesful, [this] { ++successes; });
    QObject::connect(&m, &clsSendMail::Progress, [this](int p) { progress << p; });
  }
  // Gives a complete mail that the sender accepts as it stands. It overwrites host, port, sender,
  // recipient, subject and body, so a test's own values for these must be set after this call.
  void address(clsSendMail& m, quint16 port) {
    m.setShowSuccess(false);
    m.setSMTPHost(QStringLiteral("127.0.0.1"));
    m.setSMTPPort(port);
    m.setConnectTimeout(10);
    m.setMessageTimeout(10);
    m.setFrom(QStringLiteral("relatorios@empresa.com.br"));
    m.setRecipient(QStringLiteral("gerente@empresa.com.br"));
    m.setSubject(QStringLiteral("Teste"));
    m.setMessage(QStringLiteral("Corpo"));
  }

  // Also gives the path of a resolver file that is not created, which is how a test gets a lookup
  // without DNS servers.
  QTemporaryDir store;
  ui::ScriptedDialogs dialogs;
  // Texts in the order they were emitted; several tests compare the whole list, so one extra text
  // fails them.
  QStringList status, failures;
  QList<int> progress;
  int successes = 0;
};

// The same text is expected for a server that stays silent, for a retry count of zero and for a
// message time-out of zero.
const QString Timeout = QStringLiteral("Timeout occurred: The SMTP Host did not respond to the request\r\n");

}  // namespace

// Connect called by hand keeps the connection open over both sends, so the log holds one EHLO and
// one QUIT around two MAIL, RCPT, DATA rounds.
TEST_F(SmtpDialogue, TwoSendsGoOverOneConnect) {
  Peer peer("smtp_test_peer.py", false);
  clsSendMail m;
  watch(m);
  address(m, peer.port);
  ASSERT_TRUE(m.Connect());
  m.Send();
  m.setRecipient(QStringLiteral("auditoria@empresa.com.br"));
  m.setSubject(QStringLiteral("Segundo"));
  m.Send();
  EXPECT_EQ(successes, 2) << failures.join(u'|').toStdString();
  // Has to be asked before Disconnect, which adds this very text to the list.
  EXPECT_FALSE(status.contains(QStringLiteral("Closing Connection...")));
  m.Disconnect();
  EXPECT_EQ(status.last(), QStringLiteral("Closing Connection..."));
  EXPECT_EQ(peer.log(), (QStringList{QStringLiteral("EHLO empresa.com.br"), QStringLiteral("MAIL relatorios@empresa.com.br"),
                                     QStringLiteral("RCPT gerente@empresa.com.br"), QStringLiteral("DATA"),
                                     QStringLiteral("MAIL relatorios@empresa.com.br"), QStringLiteral("RCPT auditoria@empresa.com.br"),
                                     QStringLiteral("DATA"), QStringLiteral("QUIT")}));
  ASSERT_EQ(peer.messages().size(), 2);
  EXPECT_TRUE(peer.messages()[1].contains("Subject: Segundo"));
  // Progress rises, changes each time it is told, and ends at 100.
  ASSERT_FALSE(progress.isEmpty());
  EXPECT_EQ(progress.last(), 100);
  // Compares neighbours over both sends together: 40, 40 fails, while 100, 100 passes. Since
  // equality is what is tested, the drop from the first send's 100 to the second's first value
  // passes too.
  for (qsizetype i = 1; i < progress.size(); ++i) {
    if (progress[i] == 100) continue;  // the closing 100 is told always
    EXPECT_NE(progress[i], progress[i - 1]);
  }
  for (const int p : progress) EXPECT_LE(p, 100);
}

// The peer refuses EHLO, and the sender repeats the greeting as HELO with the same name on the
// same connection before it goes on to MAIL.
TEST_F(SmtpDialogue, AServerThatKnowsNoEhloIsGreetedWithHelo) {
  Peer peer("smtp_test_peer.py", false, {QStringLiteral("--no-ehlo")});
  clsSendMail m;
  watch(m);
  address(m, peer.port);
  // With the validation at 0 a sender without "@" gets as far as the server, which this test needs
  // to see the greeting's name.
  m.setEmailAddressValidation(0);
  m.setFrom(QStringLiteral("relatorios"));  // without "@" the whole address names the sender's domain
  m.Send();
  EXPECT_EQ(successes, 1) << failures.join(u'|').toStdString();
  EXPECT_EQ(peer.log().mid(0, 3), (QStringList{QStringLiteral("EHLO relatorios"), QStringLiteral("HELO relatorios"),
                                               QStringLiteral("MAIL relatorios")}));
}

// The list is split at ";" and offered in order: a is accepted, b is refused, c is not offered any
// more. The sender still says QUIT, and the failure text begins with the server's own reply.
TEST_F(SmtpDialogue, ARefusedRecipientEndsTheSendBeforeData) {
  Peer peer("smtp_test_peer.py", false, {QStringLiteral("--refuse"), QStringLiteral("b@empresa.com.br")});
  clsSendMail m;
  watch(m);
  address(m, peer.port);
  m.setRecipient(QStringLiteral("a@empresa.com.br;b@empresa.com.br;c@empresa.com.br"));
  m.Send();
  EXPECT_EQ(successes, 0);
  ASSERT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures[0].startsWith(QLatin1String("550 5.1.1 <b@empresa.com.br>"))) << failures[0].toStdString();
  EXPECT_EQ(peer.log(), (QStringList{QStringLiteral("EHLO empresa.com.br"), QStringLiteral("MAIL relatorios@empresa.com.br"),
                                     QStringLiteral("RCPT a@empresa.com.br"), QStringLiteral("RCPT b@empresa.com.br"),
                                     QStringLiteral("QUIT")}));
  EXPECT_TRUE(peer.messages().isEmpty());
}

// The first challenge gets the user, the second the password, whatever
// their words; and neither ever shows in a Status text.
TEST_F(SmtpDialogue, TheLoginGoesOverStartTlsWhateverThePrompts) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS in this Qt";
  for (const char* prompt : {"aiosmtpd", "username"}) {
    SCOPED_TRACE(prompt);
    for (const bool right : {true, false}) {
      // A new peer for each of the four runs, so that its log starts at the first EHLO and the
      // positions checked below hold.
      Peer peer("smtp_test_peer.py", true,
                {QStringLiteral("--user"), QStringLiteral("relatorios"), QStringLiteral("--password"), QStringLiteral("Segr3do!"),
                 QStringLiteral("--prompt"), QString::fromLatin1(prompt)});
      // The four runs share one fixture; without this a failure or login text of an earlier run
      // would be counted in the next.
      status.clear();
      failures.clear();
      successes = 0;
      clsSendMail m;
      watch(m);
      address(m, peer.port);
      // The peer's certificate has to be made trusted on this sender, since no public authority
      // stands behind it.
      m.setTrustedCertificates(QSslCertificate::fromPath(peer.cert));
      m.setUseAuthentication(true);
      m.setUsuario(QStringLiteral("relatorios"));
      m.setPassword(right ? QStringLiteral("Segr3do!") : QStringLiteral("Errada99"));
      m.Send();
      const QStringList log = peer.log();
      ASSERT_GE(log.size(), 4) << log.join(u'|').toStdString();
      // EHLO comes twice because SMTP drops what was learnt before STARTTLS, and the client must
      // ask again inside the encrypted connection. The "tls" in the AUTH entry shows the login
      // began after the switch.
      EXPECT_EQ(log.mid(0, 4), (QStringList{QStringLiteral("EHLO empresa.com.br"), QStringLiteral("STARTTLS"),
                                            QStringLiteral("EHLO empresa.com.br"), QStringLiteral("AUTH LOGIN tls")}));
      EXPECT_EQ(log[4], right ? QStringLiteral("LOGIN ok") : QStringLiteral("LOGIN refused"));
      EXPECT_EQ(successes, right ? 1 : 0) << failures.join(u'|').toStdString();
      EXPECT_EQ(status.contains(QStringLiteral("Host Login OK!")), right);
      if (!right) {
        ASSERT_EQ(failures.size(), 1);
        EXPECT_TRUE(failures[0].startsWith(QLatin1String("535"))) << failures[0].toStdString();
        EXPECT_TRUE(status.contains(QStringLiteral("Host Login Failed!")));
      }
      // The passwords are looked for by their first letters. The user name is also the start of
      // the sender's address, so it is looked for with a quote behind it.
      for (const QString& s : status + failures) {
        EXPECT_FALSE(s.contains(QLatin1String("Segr3do")) || s.contains(QLatin1String("Errada")) ||
                     s.contains(QLatin1String("relatorios\"")))
            << s.toStdString();
      }
    }
  }
}

TEST_F(SmtpDialogue, NoLoginTravelsInTheClear) {
  // An SMTP server that offers AUTH over plain TCP gets no AUTH.
  {
    Peer peer("smtp_test_peer.py", false,
              {QStringLiteral("--auth-in-clear"), QStringLiteral("--user"), QStringLiteral("u"), QStringLiteral("--password"),
               QStringLiteral("p")});
    clsSendMail m;
    watch(m);
    address(m, peer.port);
    m.setUseAuthentication(true);
    m.setUsuario(QStringLiteral("u"));
    m.setPassword(QStringLiteral("p"));
    m.Send();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("conexão segura"))) << failures[0].toStdString();
    // The refusal must come from the sender's side: the peer offers AUTH here, and its log shows
    // that none was tried.
    EXPECT_TRUE(peer.log().filter(QStringLiteral("AUTH")).isEmpty()) << peer.log().join(u'|').toStdString();
    EXPECT_TRUE(peer.messages().isEmpty());
  }
  failures.clear();
  // A POP3 server without STLS gets no USER nor PASS.
  {
    Peer pop("pop3_test_peer.py", false);
    Peer smtp("smtp_test_peer.py", false);
    clsSendMail m;
    watch(m);
    address(m, smtp.port);
    m.setUsePopAuthentication(true);
    m.setPOP3Host(QStringLiteral("127.0.0.1"));
    m.setPOP3Port(pop.port);
    m.setUsuario(QStringLiteral("u"));
    m.setPassword(QStringLiteral("p"));
    m.Send();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("conexão segura"))) << failures[0].toStdString();
    // The sender asks for STLS, is turned down and leaves with QUIT, so neither user nor password
    // goes out.
    EXPECT_EQ(pop.log("pop3.log"), (QStringList{QStringLiteral("STLS plain"), QStringLiteral("QUIT plain")}));
    // The POP3 login comes first, and its failure ends the send before a command reaches the SMTP
    // peer.
    EXPECT_TRUE(smtp.log().isEmpty());
  }
}

TEST_F(SmtpDialogue, Pop3BeforeSmtp) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS in this Qt";
  Peer pop("pop3_test_peer.py", true, {QStringLiteral("--user"), QStringLiteral("caixa"), QStringLiteral("--password"), QStringLiteral("s3nha")});
  Peer smtp("smtp_test_peer.py", false);
  // Builds a new sender for each password, so nothing of an earlier login is kept but the peers'
  // logs and the fixture's lists.
  const auto send = [&](const QString& password) {
    clsSendMail m;
    watch(m);
    address(m, smtp.port);
    m.setTrustedCertificates(QSslCertificate::fromPath(pop.cert));
    m.setUsePopAuthentication(true);
    m.setPOP3Host(QStringLiteral("127.0.0.1"));
    m.setPOP3Port(pop.port);
    m.setUsuario(QStringLiteral("caixa"));
    m.setPassword(password);
    m.Send();
  };
  send(QStringLiteral("s3nha"));
  EXPECT_EQ(successes, 1) << failures.join(u'|').toStdString();
  // The word behind each command tells how it arrived: STLS in plain text, and from USER on
  // through TLS.
  EXPECT_EQ(pop.log("pop3.log"), (QStringList{QStringLiteral("STLS plain"), QStringLiteral("USER tls"), QStringLiteral("PASS tls"),
                                              QStringLiteral("LOGIN ok"), QStringLiteral("QUIT tls")}));
  ASSERT_GE(status.size(), 3);
  EXPECT_EQ(status.mid(0, 3), (QStringList{QStringLiteral("Connecting to POP3 Server (127.0.0.1)..."),
                                           QStringLiteral("POP3 Authentication Successful..."),
                                           QStringLiteral("Connecting to SMTP Server (127.0.0.1)...")}));
  EXPECT_EQ(smtp.messages().size(), 1);

  // A refused POP3 login ends the send with the server's words.
  status.clear();
  send(QStringLiteral("errada"));
  ASSERT_EQ(failures.size(), 1);
  EXPECT_EQ(failures[0], QStringLiteral("-ERR [AUTH] Authentication failed.\r\n"));
  EXPECT_FALSE(status.contains(QStringLiteral("POP3 Authentication Successful...")));

  // A line break in the login would add commands: nothing is sent.
  failures.clear();
  pop.clear();
  // Sent as it stands, this password would arrive as two lines, "PASS s3nha" and "DELE 1", and the
  // second is the POP3 command that deletes a message.
  send(QStringLiteral("s3nha\r\nDELE 1"));
  EXPECT_EQ(failures, QStringList{QStringLiteral("O usuário ou a senha do POP3 tem uma quebra de linha: o login não é enviado\r\n")});
  EXPECT_TRUE(pop.log("pop3.log").isEmpty());

  // Without a POP3 host the send is refused at once.
  failures.clear();
  status.clear();
  clsSendMail none;
  watch(none);
  address(none, smtp.port);
  none.setUsePopAuthentication(true);
  none.Send();
  // Comparing the whole list also proves that no text about the SMTP server followed; the empty
  // parentheses are the missing host name.
  EXPECT_EQ(status, QStringList{QStringLiteral("Connecting to POP3 Server ()...")});
  EXPECT_EQ(failures, QStringList{QStringLiteral("Invalid or Missing POP3 Host Name\r\n")});
}

// Every line of the body arrives as it was written, whatever its breaks:
// no "." line ends the data early and no line speaks as a command.
TEST_F(SmtpDialogue, LinesOfDotsArriveByteIdentical) {
  Peer peer("smtp_test_peer.py", false);
  clsSendMail m;
  watch(m);
  address(m, peer.port);
  // Mixes the three kinds of line break, and its last line has none. In SMTP a line with a single
  // "." ends the data, so a leading dot is doubled on the way and taken off by the server:
  // "..dois" travels as "...dois".
  m.setMessage(QStringLiteral("um\n.\nQUIT\n..dois\r.\r\n.tres\r\n."));
  m.Send();
  EXPECT_EQ(successes, 1) << failures.join(u'|').toStdString();
  ASSERT_EQ(peer.messages().size(), 1);
  const QByteArray got = peer.messages()[0];
  // Each "\n", "\r" and "\r\n" has become one "\r\n", and the last "." has gained one, while the
  // dots of each line are as written.
  EXPECT_TRUE(got.endsWith("\r\n\r\num\r\n.\r\nQUIT\r\n..dois\r\n.\r\n.tres\r\n.\r\n")) << got.toStdString();
  // Had the body's "." line ended the data, its "QUIT" line would have been logged as a second
  // command.
  EXPECT_EQ(peer.log().filter(QStringLiteral("QUIT")).size(), 1);
  EXPECT_EQ(peer.log().last(), QStringLiteral("QUIT"));
}

TEST_F(SmtpDialogue, FailuresWithoutAServerAreReported) {
  // A peer that never answers: the greeting's wait ends in the time-out.
  {
    // The system completes the connection for a listening socket even though nobody accepts it
    // here, so connecting works and the wait for the greeting is what runs out.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    clsSendMail m;
    watch(m);
    address(m, silent.serverPort());
    m.setConnectTimeout(1);
    m.Send();
    EXPECT_EQ(failures, QStringList{Timeout});
  }
  failures.clear();
  // No server set and none found for the domain (the lookup knows no DNS
  // server, so the machine's resolver is never asked).
  mail::setArquivoresolver(store.filePath(QStringLiteral("resolv.conf")));
  {
    clsSendMail m;
    watch(m);
    address(m, 25);
    // Must follow address, which sets a host; with the host empty the sender turns to the MX
    // lookup.
    m.setSMTPHost(QString());
    m.Send();
    EXPECT_EQ(failures, QStringList{QStringLiteral("Invalid or Missing SMTP Host Name\r\n")});
    EXPECT_TRUE(status.contains(QStringLiteral("Performing MX Query")));
  }
  failures.clear();
  // A zero retry count (only the store can give it) tries nothing.
  {
    win::saveSetting(QStringLiteral("Plovinar"), QStringLiteral("Settings"), QStringLiteral("PersistentSettings"), QStringLiteral("-1"));
    win::saveSetting(QStringLiteral("Plovinar"), QStringLiteral("Settings"), QStringLiteral("ConnectRetry"), QStringLiteral("0"));
    // Built after the two settings are saved, so that it starts with the stored retry count; the
    // ASSERT below makes sure it did before the result is judged.
    clsSendMail m;
    watch(m);
    address(m, freePort());
    ASSERT_EQ(m.ConnectRetry(), 0);
    m.Send();
    EXPECT_EQ(failures, QStringList{Timeout});
  }
}

TEST_F(SmtpDialogue, WaitsThatCannotWaitAndSecondSendsAreFailures) {
  Peer peer("smtp_test_peer.py", false);
  {
    clsSendMail m;
    watch(m);
    address(m, peer.port);
    m.setMessageTimeout(0);
    m.Send();
    EXPECT_EQ(failures, QStringList{Timeout});
    EXPECT_EQ(successes, 0);
  }
  failures.clear();
  peer.clear();
  {
    // A Send started from a handler while one runs is refused.
    clsSendMail m;
    watch(m);
    address(m, peer.port);
    // Runs in the middle of the outer Send, as the signal calls its handlers directly. The inner
    // Send reports "Busy" through the same signals, and the outer one then finishes its mail,
    // hence one failure and one success.
    QObject::connect(&m, &clsSendMail::Status, [&m](const QString& s) {
      if (s == QStringLiteral("Sending Sender Information...")) m.Send();
    });
    m.Send();
    EXPECT_EQ(failures, QStringList{QStringLiteral("Busy\r\n")});
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(peer.log().filter(QStringLiteral("MAIL")).size(), 1);
  }
  failures.clear();
  peer.clear();
  {
    // The lookup finds the server when none is set.
    mail::setConsultamx([](const QString&) { return QStringLiteral("127.0.0.1"); });
    clsSendMail m;
    watch(m);
    address(m, peer.port);
    // Cleared after address, so that the address given by the replaced lookup is the one connected
    // to; the port is still the peer's.
    m.setSMTPHost(QString());
    m.Send();
    // The sum of this send and the one in the block before, as the counter is not reset between
    // them.
    EXPECT_EQ(successes, 2) << failures.join(u'|').toStdString();
    // The peer's clear empties its log but leaves the messages, so the mail of the block before is
    // still counted.
    EXPECT_EQ(peer.messages().size(), 2);
  }
}

TEST_F(SmtpDialogue, WhatWouldChangeACommandNeverReachesTheServer) {
  Peer peer("smtp_test_peer.py", false);
  clsSendMail m;
  watch(m);
  m.setEmailAddressValidation(0);
  address(m, peer.port);
  // Put into a command unchanged, this would close the address at ">" and make RSET a command line
  // of its own. It is refused even with the address validation at 0.
  m.setRecipient(QStringLiteral("a@empresa.com.br>\r\nRSET"));
  m.setBccRecipient(QStringLiteral("b@empresa.com.br\nDATA"));
  m.Send();
  // One failure text carries both complaints, so the Bcc is checked even after the recipient was
  // found wrong.
  EXPECT_EQ(failures, QStringList{QStringLiteral("Missing or Invalid Recipient E-mail Address\r\n"
                                                 "Invalid Bcc: Recipient E-mail Address\r\n")});
  // No status text at all means the send was refused before it began to connect.
  EXPECT_TRUE(status.isEmpty());
  EXPECT_TRUE(peer.log().isEmpty());
}

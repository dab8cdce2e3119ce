// The company's own certificate authority, named in the installation's
// settings ([tls] ca), lets the program reach its mail servers over TLS with
// their certificates checked: SMTP after STARTTLS, POP3 and IMAP after
// STARTTLS or from the first byte. Without it the certificate is refused,
// with the reason told, and no SMTP login goes out.

#include "mail/autoridades.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTemporaryDir>

#include "common/installation.h"
#include "mail/caixa_postal.h"
#include "mail/clssendmail.h"
#include "support/program_state.h"
#include "support/scripted_dialogs.h"
#include "dovecot_peer.h"
#include "mail_peers.h"

namespace {

const QString Ana = QStringLiteral("ana@empresa.com.br");

// Runs each test against process-wide state: the program state, the dialogs and the installation
// settings. Both SetUp and TearDown reset it, so an authority named by one test can't reach the
// next.
class Autoridade : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetProgramState();
    ui::setDialogs(&dialogs);
    // Points the user's settings at the temporary folder, so what the code reads or stores through
    // QSettings stays out of the real profile of whoever runs the tests.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
  }
  void TearDown() override { testsupport::resetProgramState(); }
  // The authority named in instalacao.ini by a name relative to it, as a
  // company writes it, and the settings read as a program reads them.
  void nomeia(const QString& ca) {
    // QFile::copy does not overwrite. A second call in one test with another authority would leave
    // the first one in place, so each test names its authority once.
    QFile::copy(ca, programa.filePath(QStringLiteral("ca-empresa.pem")));
    testmail::escreve(programa.filePath(QStringLiteral("instalacao.ini")), "[tls]\nca=ca-empresa.pem\n");
    // The ini holds a bare file name, so the lookup works if it is resolved against the folder
    // passed here and not against the working directory.
    common::carregainstalacao(programa.path());
  }

  ui::ScriptedDialogs dialogs;
  QTemporaryDir store;
  QTemporaryDir programa;
};

}  // namespace

TEST_F(Autoridade, SmtpTrustsTheAuthorityOfTheSettingsAndTellsWhyACertificateIsRefused) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS in this Qt";
  testmail::Peer peer("smtp_test_peer.py", true,
                      {QStringLiteral("--user"), Ana, QStringLiteral("--password"), QStringLiteral("Segr3do!")}, true);
  // The same peer and the same certificate serve both passes. What changes is whether the
  // authority is named, so the different outcomes can be put down to that setting.
  for (const bool nomeada : {false, true}) {
    SCOPED_TRACE(nomeada ? "authority named" : "authority not named");
    common::resetInstalacao();
    if (nomeada) nomeia(peer.ca);
    // Empties what the peer recorded in the pass before. Otherwise a STARTTLS or AUTH line from
    // one pass could satisfy or break the checks of the other.
    peer.clear();
    mail::clsSendMail m;
    QStringList falhas;
    int enviados = 0;
    QObject::connect(&m, &mail::clsSendMail::SendFailed, [&falhas](const QString& e) { falhas << e; });
    QObject::connect(&m, &mail::clsSendMail::SendSuccesful, [&enviados] { ++enviados; });
    m.setShowSuccess(false);
    m.setSMTPHost(QStringLiteral("127.0.0.1"));
    m.setSMTPPort(peer.port);
    m.setConnectTimeout(10);
    m.setFrom(Ana);
    m.setRecipient(QStringLiteral("cliente@cliente.com.br"));
    m.setSubject(QStringLiteral("Teste"));
    m.setMessage(QStringLiteral("Corpo"));
    m.setUseAuthentication(true);
    m.setUsuario(Ana);
    m.setPassword(QStringLiteral("Segr3do!"));
    m.Send();
    const QStringList log = peer.log();
    // Expected in both passes: the certificate is seen in the handshake that follows STARTTLS, so
    // even a refused session gets this far.
    EXPECT_TRUE(log.contains(QStringLiteral("STARTTLS")));
    if (nomeada) {
      EXPECT_EQ(enviados, 1) << falhas.join(u'|').toStdString();
      EXPECT_TRUE(log.contains(QStringLiteral("AUTH LOGIN tls"))) << log.join(u'|').toStdString();
      EXPECT_EQ(peer.messages().size(), 1);
    } else {
      // Stops the test here when the count is wrong, because the lines below index falhas[0].
      ASSERT_EQ(falhas.size(), 1);
      // "TLS: " and what the TLS layer said of the certificate.
      EXPECT_TRUE(falhas[0].startsWith(QLatin1String("TLS: "))) << falhas[0].toStdString();
      // The prefix with its blank is 5 characters, so more than 10 means at least 6 characters of
      // reason follow. A bare "TLS: " trims to 4 and fails.
      EXPECT_GT(falhas[0].trimmed().size(), 10) << falhas[0].toStdString();
      for (const QString& l : log) EXPECT_FALSE(l.startsWith(QLatin1String("AUTH"))) << l.toStdString();
    }
  }
}

TEST_F(Autoridade, Pop3AndImapTrustTheAuthorityOfTheSettingsAndTellWhyACertificateIsRefused) {
  testmail::Dovecot d({Ana + QStringLiteral(":segredo")}, true);
  if (!d.pronto) GTEST_SKIP() << "dovecot is not installed (scripts/bootstrap installs dovecot-imapd and dovecot-pop3d)";
  struct Caso {
    int protocolo;
    bool ssl;
    quint16 porta;
  };
  // Protocol 0 is POP3 and 1 is IMAP. With ssl false the port is the one that starts in the clear
  // and goes over to TLS by STARTTLS; with ssl true TLS begins with the first byte.
  const Caso casos[] = {
      {0, false, d.portas.pop3}, {0, true, d.portas.pop3s}, {1, false, d.portas.imap}, {1, true, d.portas.imaps}};
  for (const bool nomeada : {false, true}) {
    common::resetInstalacao();
    if (nomeada) nomeia(d.ca);
    for (const Caso& c : casos) {
      SCOPED_TRACE(testing::Message() << (nomeada ? "named" : "not named") << " protocol " << c.protocolo << " ssl " << c.ssl);
      // The last field, the account's own authority file, is left empty, so the connection depends
      // on the authority in the settings.
      mail::CaixaPostal caixa({QStringLiteral("127.0.0.1"), Ana, QStringLiteral("segredo"), c.ssl, 0, c.protocolo, c.porta, {}});
      const std::optional<QString> erro = caixa.conecta();
      if (nomeada) {
        // conecta answers an error text, or nothing on success. The dereference in the message
        // runs just when the check fails, which is when a text exists.
        EXPECT_FALSE(erro) << erro->toStdString() << d.log().toStdString();
      } else {
        ASSERT_TRUE(erro);
        EXPECT_TRUE(erro->contains(QLatin1String("certificate"), Qt::CaseInsensitive)) << erro->toStdString();
      }
    }
  }
}

TEST_F(Autoridade, TheSystemsAuthoritiesStayBesideTheCompanysOwn) {
  QTemporaryDir dir;
  testmail::certificadodaautoridade(dir);
  nomeia(dir.filePath(QStringLiteral("ca.pem")));
  const QList<QSslCertificate> sistema = QSslCertificate::fromPath(QString::fromLatin1(common::SystemCaFile));
  const QList<QSslCertificate> todas = QSslCertificate::fromData(mail::autoridadesdecorreio());
  // An empty system store would let the count below pass with the company's certificate alone, and
  // prove nothing about the two standing together.
  ASSERT_FALSE(sistema.isEmpty());
  EXPECT_EQ(todas.size(), sistema.size() + 1);
  // value(0) gives a null certificate when the file can't be read, so an unreadable ca.pem shows
  // as a failed check and not as an index out of range.
  EXPECT_TRUE(todas.contains(QSslCertificate::fromPath(dir.filePath(QStringLiteral("ca.pem"))).value(0)));
  // Unset, the system's store alone.
  common::resetInstalacao();
  // With no authority named the file name is empty, yet the certificates handed to the mail code
  // still hold the system's full set.
  EXPECT_TRUE(mail::arquivoautoridades().isEmpty());
  EXPECT_EQ(QSslCertificate::fromData(mail::autoridadesdecorreio()).size(), sistema.size());
}

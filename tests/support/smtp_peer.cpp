/*
 * Runs a real SMTP server, Python's aiosmtpd, as a child process on a reserved local port, and
 * reads back the mail it stored. The constructor returns early once the server accepts a
 * connection; the destructor stops it and puts back the TLS defaults if trustByDefault() changed
 * them.
 */
#include "support/smtp_peer.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QTcpSocket>
#include <QThread>

#include "support/test_ports.h"

namespace testsupport {

SmtpPeer::SmtpPeer(bool tls) {
  port = reservedPort();
  QStringList args{QStringLiteral("-m"),
                   QStringLiteral("aiosmtpd"),
                   QStringLiteral("-n"),
                   QStringLiteral("-l"),
                   QStringLiteral("127.0.0.1:%1").arg(port),
                   QStringLiteral("-c"),
                   QStringLiteral("aiosmtpd.handlers.Mailbox")};
  if (tls) {
    cert = dir.filePath(QStringLiteral("cert.pem"));
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.setStandardOutputFile(QProcess::nullDevice());
    openssl.setStandardErrorFile(QProcess::nullDevice());
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
                   QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    openssl.waitForFinished(60000);
    args << QStringLiteral("--tlscert") << cert << QStringLiteral("--tlskey") << key;
  }
  // What follows "--" goes to the Mailbox handler: the folder where it keeps the mail.
  args << QStringLiteral("--") << dir.filePath(QStringLiteral("maildir"));
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(QStringLiteral("/usr/bin/python3"), args);
  process.waitForStarted();
  // Ready when it accepts a connection.
  for (int i = 0; i < 200; ++i) {
    // Each try uses a new socket and takes at most about 150 ms, 100 to connect and 50 asleep, so
    // 200 tries end within some 30 seconds.
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    if (s.waitForConnected(100)) return;
    QThread::msleep(50);
  }
}

SmtpPeer::~SmtpPeer() {
  process.terminate();
  process.waitForFinished(5000);
  if (previous_) QSslConfiguration::setDefaultConfiguration(*previous_);
}

void SmtpPeer::trustByDefault() {
  // Without TLS there is nothing to trust. A second call must do nothing, or it would save the
  // extended configuration as the one to restore.
  if (cert.isEmpty() || previous_) return;
  previous_ = QSslConfiguration::defaultConfiguration();
  QSslConfiguration trusted = *previous_;
  QList<QSslCertificate> cas = trusted.caCertificates();
  cas << QSslCertificate::fromPath(cert);
  trusted.setCaCertificates(cas);
  QSslConfiguration::setDefaultConfiguration(trusted);
}

QStringList SmtpPeer::messages() const {
  QStringList out;
  const QDir d(dir.filePath(QStringLiteral("maildir/new")));
  // Sorting by time puts the newest first; reversed, the messages come out in the order they
  // arrived.
  for (const QString& f : d.entryList(QDir::Files, QDir::Time | QDir::Reversed)) {
    QFile file(d.filePath(f));
    file.open(QIODevice::ReadOnly);
    // Latin-1 turns each byte into one character, so the raw message is kept whatever its charset.
    out << QString::fromLatin1(file.readAll());
  }
  return out;
}

}  // namespace testsupport

#pragma once
// The Python peers of this folder (SMTP with login, POP3, DNS) started on a
// loopback port of its own, with a throw-away certificate when asked for TLS;
// each keeps a log of the commands it was given and what it received.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QHostAddress>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include "support/test_ports.h"

namespace testmail {

inline quint16 freePort() { return testsupport::reservedPort(); }

// The server certificate's extensions: its address and no authority of its own.
inline void escreveextensoes(const QString& caminho) {
  QFile f(caminho);
  f.open(QIODevice::WriteOnly);
  f.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
}

// A throw-away certificate for 127.0.0.1 in the folder: cert.pem (its path
// returned) and its key key.pem.
inline QString certificado(const QTemporaryDir& dir) {
  const QString cert = dir.filePath(QStringLiteral("cert.pem"));
  QProcess openssl;
  openssl.setStandardOutputFile(QProcess::nullDevice());
  openssl.setStandardErrorFile(QProcess::nullDevice());
  openssl.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                 QStringLiteral("-nodes"), QStringLiteral("-keyout"), dir.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"),
                 cert, QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                 QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
  openssl.waitForFinished(60000);
  return cert;
}

// A certificate for 127.0.0.1 in the folder, cert.pem (its path returned)
// and key.pem, signed by a throw-away authority of the company's own
// making, ca.pem.
inline QString certificadodaautoridade(const QTemporaryDir& dir) {
  const auto openssl = [](const QStringList& args) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QStringLiteral("openssl"), args);
    p.waitForFinished(60000);
  };
  const auto arquivo = [&dir](const char* nome) { return dir.filePath(QString::fromLatin1(nome)); };
  openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
           QStringLiteral("-keyout"), arquivo("ca.key"), QStringLiteral("-out"), arquivo("ca.pem"), QStringLiteral("-days"),
           QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=Autoridade da Empresa"), QStringLiteral("-addext"),
           QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
           QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
  openssl({QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
           arquivo("key.pem"), QStringLiteral("-out"), arquivo("req.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
  escreveextensoes(arquivo("ext.cnf"));
  openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), arquivo("req.csr"), QStringLiteral("-CA"),
           arquivo("ca.pem"), QStringLiteral("-CAkey"), arquivo("ca.key"), QStringLiteral("-CAcreateserial"), QStringLiteral("-out"),
           arquivo("cert.pem"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-extfile"), arquivo("ext.cnf")});
  return arquivo("cert.pem");
}

// One of the peers, started with its script and arguments; with TLS, its
// certificate is its own or, with `autoridade`, signed by the authority `ca`.
class Peer {
 public:
  Peer(const char* script, bool tls, QStringList args = {}, bool autoridade = false) {
    port = freePort();
    if (tls) {
      cert = autoridade ? certificadodaautoridade(dir) : certificado(dir);
      if (autoridade) ca = dir.filePath(QStringLiteral("ca.pem"));
      const QString key = dir.filePath(QStringLiteral("key.pem"));
      args << QStringLiteral("--cert") << cert << QStringLiteral("--key") << key;
    }
    args.prepend(QStringLiteral(TARVENDO_SOURCE_DIR "/tests/mail/") + QString::fromLatin1(script));
    args << QStringLiteral("--port") << QString::number(port) << QStringLiteral("--dir") << dir.path();
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("/usr/bin/python3"), args);
    process.waitForStarted();
    for (int i = 0; i < 200; ++i) {
      QTcpSocket s;
      s.connectToHost(QHostAddress::LocalHost, port);
      if (s.waitForConnected(100)) {
        s.abort();
        QThread::msleep(50);  // the probe's own session ends before the test starts
        clear();
        return;
      }
      QThread::msleep(50);
    }
  }
  ~Peer() {
    process.terminate();
    process.waitForFinished(5000);
  }
  QStringList log(const char* name = "commands.log") const {
    QFile f(dir.filePath(QString::fromLatin1(name)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }
  void clear() {
    QFile::remove(dir.filePath(QStringLiteral("commands.log")));
    QFile::remove(dir.filePath(QStringLiteral("pop3.log")));
  }
  // The messages as received, after the peer's un-stuffing.
  QList<QByteArray> messages() const {
    QList<QByteArray> out;
    for (int i = 1;; ++i) {
      QFile f(dir.filePath(QStringLiteral("message%1.eml").arg(i)));
      if (!f.open(QIODevice::ReadOnly)) return out;
      out << f.readAll();
    }
  }

  QTemporaryDir dir;
  quint16 port = 0;
  QString cert;
  QString ca;  // the authority that signed cert; empty for a certificate of its own
  QProcess process;
};

// Trusts the peer's certificate in the default TLS configuration while it
// lives, for the forms whose mail object cannot be handed one.
class ConfiaNoPeer {
 public:
  explicit ConfiaNoPeer(const Peer& peer) : antes_(QSslConfiguration::defaultConfiguration()) {
    QSslConfiguration confiavel = antes_;
    confiavel.setCaCertificates(confiavel.caCertificates() + QSslCertificate::fromPath(peer.cert));
    QSslConfiguration::setDefaultConfiguration(confiavel);
  }
  ~ConfiaNoPeer() { QSslConfiguration::setDefaultConfiguration(antes_); }
  ConfiaNoPeer(const ConfiaNoPeer&) = delete;
  ConfiaNoPeer& operator=(const ConfiaNoPeer&) = delete;

 private:
  QSslConfiguration antes_;
};

// A file's text, empty when it cannot be read; and a file written, its folders made.
inline QString le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
inline void escreve(const QString& caminho, const QByteArray& conteudo) {
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  QFile f(caminho);
  f.open(QIODevice::WriteOnly);
  f.write(conteudo);
}

}  // namespace testmail

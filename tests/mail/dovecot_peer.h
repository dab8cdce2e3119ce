#pragma once
// A dovecot of the test's own (POP3 and IMAP, each with STARTTLS and with
// implicit TLS on free loopback ports), a throw-away certificate, a
// passwd-file with plain passwords (which CRAM-MD5 and APOP need) and
// maildirs in a temporary folder that the test fills and reads back with
// doveadm. `pronto` is false when dovecot is not installed.

#include <signal.h>
#include <sys/prctl.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include "mail_peers.h"

namespace testmail {

class Dovecot {
 public:
  struct Portas {
    quint16 imap = 0, imaps = 0, pop3 = 0, pop3s = 0;
  };

  // With `autoridade`, the certificate is signed by the authority `ca`.
  explicit Dovecot(const QStringList& usuarios = {QStringLiteral("ana@empresa.com.br:segredo")}, bool autoridade = false) {
    if (!QFileInfo(QStringLiteral("/usr/sbin/dovecot")).isExecutable()) return;
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther);
    cert = autoridade ? certificadodaautoridade(dir) : certificado(dir);
    if (autoridade) ca = dir.filePath(QStringLiteral("ca.pem"));
    QByteArray senhas;
    for (const QString& u : usuarios) senhas += u.section(u':', 0, 0).toUtf8() + ":{PLAIN}" + u.section(u':', 1).toUtf8() + "\n";
    escreve(dir.filePath(QStringLiteral("passwd")), senhas);
    QDir(dir.path()).mkpath(QStringLiteral("mail"));
    QProcess::execute(QStringLiteral("chown"), {QStringLiteral("dovecot:dovecot"), dir.filePath(QStringLiteral("mail"))});
    portas = {freePort(), freePort(), freePort(), freePort()};
    const QString d = dir.path();
    conf = dir.filePath(QStringLiteral("dovecot.conf"));
    escreve(conf, QStringLiteral(
                      "base_dir = %1/run\nstate_dir = %1/state\nlog_path = %1/dovecot.log\nprotocols = imap pop3\n"
                      "listen = 127.0.0.1\nssl = yes\nssl_cert = <%1/cert.pem\nssl_key = <%1/key.pem\n"
                      "disable_plaintext_auth = yes\nauth_mechanisms = plain login cram-md5 apop\n"
                      "auth_verbose = yes\nauth_debug = yes\n"
                      "default_internal_user = dovecot\ndefault_login_user = dovenull\nfirst_valid_uid = 1\n"
                      "mail_location = maildir:%1/mail/%u\npop3_uidl_format = %08Xu%08Xv\n"
                      "protocol imap {\n  mail_max_userip_connections = 50\n}\n"
                      "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN %1/passwd\n}\n"
                      "userdb {\n  driver = static\n  args = uid=dovecot gid=dovecot home=%1/mail/%u\n}\n"
                      "service imap-login {\n  inet_listener imap {\n    port = %2\n  }\n"
                      "  inet_listener imaps {\n    port = %3\n    ssl = yes\n  }\n}\n"
                      "service pop3-login {\n  inet_listener pop3 {\n    port = %4\n  }\n"
                      "  inet_listener pop3s {\n    port = %5\n    ssl = yes\n  }\n}\n"
                      "service anvil {\n  chroot =\n}\nservice stats {\n  chroot =\n}\n")
                      .arg(d)
                      .arg(portas.imap)
                      .arg(portas.imaps)
                      .arg(portas.pop3)
                      .arg(portas.pop3s)
                      .toUtf8());
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Dovecot goes with the test, also when the test dies.
    processo.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    processo.start(QStringLiteral("/usr/sbin/dovecot"), {QStringLiteral("-F"), QStringLiteral("-c"), conf});
    processo.waitForStarted();
    for (int i = 0; i < 200 && !pronto; ++i) {
      QTcpSocket s;
      s.connectToHost(QHostAddress::LocalHost, portas.pop3s);
      if (s.waitForConnected(100)) {
        s.abort();
        pronto = true;
      } else {
        QThread::msleep(50);
      }
    }
  }
  ~Dovecot() {
    if (processo.state() == QProcess::NotRunning) return;
    processo.terminate();
    processo.waitForFinished(5000);
  }

  // Runs doveadm with the test's configuration; its output.
  QByteArray doveadm(const QStringList& args, const QByteArray& entrada = {}) const {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/doveadm"), QStringList{QStringLiteral("-c"), conf} + args);
    p.waitForStarted();
    p.write(entrada);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
  }
  // Puts the message into the user's folder, creating it.
  void entrega(const QString& usuario, const QByteArray& mensagem, const QString& pasta = QStringLiteral("INBOX")) const {
    if (pasta != QStringLiteral("INBOX"))
      doveadm({QStringLiteral("mailbox"), QStringLiteral("create"), QStringLiteral("-s"), QStringLiteral("-u"), usuario, pasta});
    doveadm({QStringLiteral("save"), QStringLiteral("-u"), usuario, QStringLiteral("-m"), pasta}, mensagem);
  }
  // The subjects of the folder's messages, in order.
  QStringList assuntos(const QString& usuario, const QString& pasta = QStringLiteral("INBOX")) const {
    const QByteArray out = doveadm({QStringLiteral("-f"), QStringLiteral("flow"), QStringLiteral("fetch"), QStringLiteral("-u"),
                                    usuario, QStringLiteral("hdr.subject"), QStringLiteral("mailbox"), pasta,
                                    QStringLiteral("all")});
    QStringList r;
    for (const QByteArray& l : out.split('\n'))
      if (l.startsWith("hdr.subject=")) r << QString::fromUtf8(l.mid(12)).trimmed();
    return r;
  }
  // The flags of the folder's messages, in order.
  QStringList flags(const QString& usuario, const QString& pasta = QStringLiteral("INBOX")) const {
    const QByteArray out = doveadm({QStringLiteral("-f"), QStringLiteral("flow"), QStringLiteral("fetch"), QStringLiteral("-u"),
                                    usuario, QStringLiteral("flags"), QStringLiteral("mailbox"), pasta, QStringLiteral("all")});
    QStringList r;
    for (const QByteArray& l : out.split('\n'))
      if (l.startsWith("flags=")) r << QString::fromUtf8(l.mid(6)).trimmed();
    return r;
  }
  QString log() const { return le(dir.filePath(QStringLiteral("dovecot.log"))); }

  QTemporaryDir dir;
  QString cert, conf;
  QString ca;  // the authority that signed cert; empty for a certificate of its own
  Portas portas;
  QProcess processo;
  bool pronto = false;
};

// A message from `de` to `para` with that subject and date ("Sun, 10 Mar
// 2024 14:05:00 -0300"), its body plain text.
inline QByteArray mensagem(const QByteArray& de, const QByteArray& para, const QByteArray& assunto, const QByteArray& data,
                           const QByteArray& corpo = "corpo") {
  return "From: " + de + "\r\nTo: " + para + "\r\nSubject: " + assunto + "\r\nDate: " + data +
         "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" + corpo + "\r\n";
}

}  // namespace testmail

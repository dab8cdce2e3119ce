#pragma once
// A real FTP peer on loopback: pyftpdlib serving a temporary root to the
// user "tarvendo" (every right) and "leitor" (read only), with TLS when
// given a certificate, and without MLSD (listings by LIST only) when asked.
// Files named in cut() are served cut to half their bytes, as an
// interrupted transfer; those named in abort() have the data connection
// broken off by the server half-way; every command is logged.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "support/test_ports.h"

// A port of 127.0.0.1 that nobody listens on right now and no other test
// is handed.
inline quint16 freeLoopbackPort() { return testsupport::reservedPort(); }

// Whether something accepts connections on the port.
inline bool listening(quint16 port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

class FtpPeer {
 public:
  static constexpr const char* User = "tarvendo";
  static constexpr const char* Password = "Senha-de-Teste1";

  explicit FtpPeer(const QString& certificate = {}, bool mlsd = true) {
    port = freeLoopbackPort();
    QDir().mkpath(root());
    writeFile(dir.filePath(QStringLiteral("cortes")), {});
    const QString script = dir.filePath(QStringLiteral("peer.py"));
    writeFile(script, R"(
import io, logging, os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer
port, root, user, password, cuts, log, cert, mlsd = sys.argv[1:9]
logging.basicConfig(filename=log, level=logging.DEBUG)
class Broken(io.BytesIO):
    def read(self, n=-1):
        if self.tell() >= len(self.getbuffer()) // 2:
            raise OSError('data connection broken off')
        return super().read(min(n, 4096) if n and n > 0 else 4096)
class FS(AbstractedFS):
    def open(self, filename, mode):
        f = super().open(filename, mode)
        with open(cuts) as c:
            cut = c.read().split()
        name = os.path.basename(filename)
        if 'r' in mode and (name in cut or '!' + name in cut):
            data = f.read()
            f.close()
            f = io.BytesIO(data[:len(data) // 2]) if name in cut else Broken(data)
            f.name = filename
        return f
auth = DummyAuthorizer()
auth.add_user(user, password, root, perm='elradfmwMT')
auth.add_user('leitor', password, root, perm='elr')
handler = TLS_FTPHandler if cert else FTPHandler
if cert:
    handler.certfile = cert
    handler.tls_control_required = True
    handler.tls_data_required = True
handler.authorizer = auth
if mlsd == '0':
    handler.proto_cmds = {k: v for k, v in handler.proto_cmds.items() if k not in ('MLSD', 'MLST')}
handler.auth_failed_timeout = 0
handler.abstracted_fs = FS
FTPServer(('127.0.0.1', int(port)), handler).serve_forever()
)");
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("/usr/bin/python3"),
                  {script, QString::number(port), root(), QString::fromLatin1(User), QString::fromLatin1(Password),
                   dir.filePath(QStringLiteral("cortes")), dir.filePath(QStringLiteral("log")), certificate,
                   mlsd ? QStringLiteral("1") : QStringLiteral("0")});
    process.waitForStarted();
    for (int i = 0; i < 400 && !listening(port); ++i) QThread::msleep(25);
  }
  ~FtpPeer() {
    process.terminate();
    process.waitForFinished(5000);
  }

  QString root() const { return dir.filePath(QStringLiteral("root")); }
  QString path(const QString& relative) const { return QDir(root()).filePath(relative); }
  QString portText() const { return QString::number(port); }
  void put(const QString& relative, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path(relative)).absolutePath());
    writeFile(path(relative), bytes);
  }
  QByteArray read(const QString& relative) const {
    QFile f(path(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void cut(const QStringList& names) { writeFile(dir.filePath(QStringLiteral("cortes")), names.join(u' ').toUtf8()); }
  void abort(const QStringList& names) {
    QStringList marked;
    for (const QString& n : names) marked << u'!' + n;
    cut(marked);
  }
  QString log() const {
    QFile f(dir.filePath(QStringLiteral("log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  static void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
  }
  static QByteArray bytes(int n, int seed = 7) {
    QByteArray b;
    for (int i = 0; i < n; ++i) b += char((i * 31 + seed) % 251);
    return b;
  }

  QTemporaryDir dir;
  quint16 port = 0;
  QProcess process;
};

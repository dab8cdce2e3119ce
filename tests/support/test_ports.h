#pragma once
// Loopback ports for the tests' own peers. A port the kernel hands out for
// bind(0) and then frees can be handed to a parallel test a moment later,
// and two peers then answer each other's clients. These come from below the
// kernel's ephemeral range, where it hands out none, and each is held by a
// lock on a file in the temporary folder for as long as this process lives,
// so no other test process is given it while this one may still use it.

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QRandomGenerator>
#include <QString>

namespace testsupport {

inline quint16 reservedPort() {
  constexpr int first = 20000, count = 12000;  // below 32768, where bind(0) starts
  const QString folder = QDir::temp().filePath(QStringLiteral("tarvendo-test-ports"));
  QDir().mkpath(folder);
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const auto port = quint16(first + QRandomGenerator::global()->bounded(count));
    const QByteArray lock = QDir(folder).filePath(QString::number(port)).toLocal8Bit();
    const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      continue;
    }
    // Held; also free of anything outside the tests.
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    const bool free = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    if (free) return port;  // the lock's descriptor stays open until the process ends
    ::close(fd);
  }
  return 0;
}

}  // namespace testsupport

#pragma once
// A database server on loopback that speaks no TLS: to a client's request
// for TLS it answers "N", as a PostgreSQL server with ssl = off does, until
// the client hangs up.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "support/test_ports.h"

class ServidorSemTls {
 public:
  ServidorSemTls() : porta(testsupport::reservedPort()) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int sim = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(porta);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 8) != 0)
      throw std::runtime_error("the plain server could not listen");
    atende_ = std::thread([this] {
      for (;;) {
        const int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        // Each request (its length and code, 8 bytes: TLS, or GSS
        // encryption first) gets "N" until the client hangs up.
        for (;;) {
          char pedido[8];
          size_t lidos = 0;
          while (lidos < sizeof pedido) {
            const ssize_t n = ::recv(c, pedido + lidos, sizeof pedido - lidos, 0);
            if (n <= 0) break;
            lidos += size_t(n);
          }
          if (lidos < sizeof pedido || ::send(c, "N", 1, MSG_NOSIGNAL) != 1) break;
        }
        ::close(c);
      }
    });
  }
  ~ServidorSemTls() {
    ::shutdown(fd_, SHUT_RDWR);  // wakes the accept
    atende_.join();
    ::close(fd_);
  }
  ServidorSemTls(const ServidorSemTls&) = delete;
  ServidorSemTls& operator=(const ServidorSemTls&) = delete;

  const quint16 porta;

 private:
  int fd_ = -1;
  std::thread atende_;
};

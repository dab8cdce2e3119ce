#pragma once
// A real SMTP peer on loopback for the mail tests: aiosmtpd keeping what it
// receives in a maildir, offering STARTTLS when made with a certificate.

#include <QProcess>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

namespace testsupport {

class SmtpPeer {
 public:
  explicit SmtpPeer(bool tls = false);
  ~SmtpPeer();
  SmtpPeer(const SmtpPeer&) = delete;
  SmtpPeer& operator=(const SmtpPeer&) = delete;

  // Trusts the peer's certificate in the default TLS configuration until
  // the peer goes, for code that cannot be handed a certificate.
  void trustByDefault();
  // The messages received, oldest first.
  QStringList messages() const;

  QTemporaryDir dir;
  quint16 port = 0;
  QString cert;  // the self-signed certificate's file; empty without TLS
  QProcess process;

 private:
  std::optional<QSslConfiguration> previous_;
};

}  // namespace testsupport

#include "mail/connection_error.h"

#include <QSslSocket>
#include <QStringList>

namespace mail {

QString textoerrosocket(QAbstractSocket::SocketError erro) {
  switch (erro) {
    case QAbstractSocket::ConnectionRefusedError:
      return QStringLiteral("o servidor recusou a conexão (verifique o endereço e a porta)");
    case QAbstractSocket::RemoteHostClosedError:
      return QStringLiteral("o servidor encerrou a conexão");
    case QAbstractSocket::HostNotFoundError:
      return QStringLiteral("o servidor não foi encontrado (verifique o endereço)");
    case QAbstractSocket::SocketAccessError:
      return QStringLiteral("o sistema não permitiu a conexão");
    case QAbstractSocket::SocketResourceError:
      return QStringLiteral("faltaram recursos do sistema para a conexão");
    case QAbstractSocket::SocketTimeoutError:
      return QStringLiteral("o servidor não respondeu a tempo");
    case QAbstractSocket::NetworkError:
      return QStringLiteral("falha na rede (verifique a conexão com a internet)");
    case QAbstractSocket::AddressInUseError:
    case QAbstractSocket::SocketAddressNotAvailableError:
      return QStringLiteral("o endereço local da conexão não está disponível");
    case QAbstractSocket::UnsupportedSocketOperationError:
      return QStringLiteral("o sistema não suporta esta conexão");
    case QAbstractSocket::ProxyAuthenticationRequiredError:
    case QAbstractSocket::ProxyConnectionRefusedError:
    case QAbstractSocket::ProxyConnectionClosedError:
    case QAbstractSocket::ProxyConnectionTimeoutError:
    case QAbstractSocket::ProxyNotFoundError:
    case QAbstractSocket::ProxyProtocolError:
      return QStringLiteral("o proxy da rede recusou ou não completou a conexão");
    case QAbstractSocket::SslHandshakeFailedError:
      return QStringLiteral("a conexão segura (TLS) com o servidor não pôde ser estabelecida");
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
      return QStringLiteral("falha interna da conexão segura (TLS)");
    case QAbstractSocket::DatagramTooLargeError:
    case QAbstractSocket::OperationError:
    case QAbstractSocket::TemporaryError:
    case QAbstractSocket::UnfinishedSocketOperationError:
    case QAbstractSocket::UnknownSocketError:
      break;
  }
  return QStringLiteral("a conexão com o servidor falhou");
}

QString textoerrotls(QSslError::SslError erro) {
  switch (erro) {
    case QSslError::NoError:
      return QStringLiteral("nenhum erro");
    case QSslError::CertificateExpired:
      return QStringLiteral("o certificado do servidor está vencido");
    case QSslError::CertificateNotYetValid:
      return QStringLiteral("o certificado do servidor ainda não é válido (verifique a data do computador)");
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
      return QStringLiteral("o certificado do servidor é autoassinado e não é confiável");
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::CertificateUntrusted:
      return QStringLiteral("o certificado do servidor não é de uma autoridade confiável");
    case QSslError::HostNameMismatch:
      return QStringLiteral("o certificado do servidor não é deste endereço");
    case QSslError::CertificateRevoked:
      return QStringLiteral("o certificado do servidor foi revogado");
    case QSslError::CertificateRejected:
    case QSslError::InvalidPurpose:
      return QStringLiteral("o certificado do servidor não serve para esta conexão");
    case QSslError::NoPeerCertificate:
      return QStringLiteral("o servidor não apresentou certificado");
    case QSslError::CertificateBlacklisted:
      return QStringLiteral("o certificado do servidor está na lista de bloqueados");
    default:
      break;
  }
  return QStringLiteral("o certificado do servidor é inválido");
}

QString motivoconexao(const QSslSocket& s) {
  const QList<QSslError> recusas = s.sslHandshakeErrors();
  if (recusas.isEmpty()) {
    qWarning("mail: %s", qUtf8Printable(s.errorString()));
    return textoerrosocket(s.error());
  }
  QStringList why;
  for (const QSslError& e : recusas) {
    qWarning("mail: TLS: %s", qUtf8Printable(e.errorString()));
    const QString t = textoerrotls(e.error());
    if (!why.contains(t)) why << t;
  }
  return QStringLiteral("TLS: %1").arg(why.join(QStringLiteral("; ")));
}

}  // namespace mail

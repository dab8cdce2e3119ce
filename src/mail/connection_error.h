#pragma once
// Why a connection to a mail server failed, in the user's words: Qt's own
// socket and TLS texts are English and go to the log only.

#include <QAbstractSocket>
#include <QList>
#include <QSslError>
#include <QString>

class QSslSocket;

namespace mail {

// The socket's failure as a sentence.
QString textoerrosocket(QAbstractSocket::SocketError erro);
// A certificate the handshake refused, as a sentence.
QString textoerrotls(QSslError::SslError erro);
// Why the socket's connection or handshake failed: each refused certificate
// once, else the socket's failure; the raw texts are logged.
QString motivoconexao(const QSslSocket& s);

}  // namespace mail

#pragma once
// The certificate authorities a mail server (SMTP, POP3, IMAP) may prove
// itself by: the system's store and the installation's [tls] ca, or a
// mailbox account's own file in its place. The server's certificate is
// always checked; these only say whom it may be signed by.

#include <QByteArray>
#include <QString>

namespace mail {

// The authorities' file besides the system's store: `arquivo` when given,
// else [tls] ca; empty when that is the system's store itself.
QString arquivoautoridades(const QString& arquivo = {});
// The system's store and that file together, as PEM text.
QByteArray autoridadesdecorreio(const QString& arquivo = {});

}  // namespace mail

#pragma once
// The support mail: one plain-text message from the support mailbox,
// through the mail area's SMTP class built as Harbora sends (no box on
// success, AUTH LOGIN only over TLS, the message refused when TLS cannot
// be had). The server, the sender and its password are the settings
// servidorsuporte ("host" or "host:port"), emailsuporte and senhasuporte,
// empty until the installation names them; nothing of them is logged.
// None of Harbora's commands sends it.

#include <QString>

namespace harbora {

struct EnvioSuporte {
  bool ok = false;
  QString falha;  // what SendFailed told, or why nothing was tried
};

// `para`, `cc`, `nnome` (the To names by position) and `arquivo` (the
// attachments' paths) are lists joined by ";". Settings missing, more than
// 100 recipients, a bad address or a missing attachment: the failure, and
// no connection is opened.
EnvioSuporte EnviaEmail(const QString& conteudo, const QString& para, const QString& cc, const QString& assunto,
                        const QString& fname, const QString& nnome, const QString& arquivo);

}  // namespace harbora

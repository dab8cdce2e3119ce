#pragma once
// One POST (or GET) over HTTPS with the A1 certificate as the client's: TLS 1.2 or
// later, the server verified against the CA file (or the system's store),
// no redirects, the time limits in seconds (the defaults for 0 or less),
// the reply cut off at the XML reader's limit. The fiscal web services of
// the NF-e and of the cities' service invoices speak through it.

#include <QByteArray>
#include <QList>
#include <QString>

namespace nfe {

class Certificado;

struct Postagem {
  int falha = 0;                    // 0 answered; else ConexaoFalhou, TlsFalhou, ServidorNaoConfiavel or TempoEsgotado
  bool certificadocliente = false;  // the failure is our client certificate's, which libcurl could not use
  QString erro;                     // libcurl's words of the failure
  long http = 0;                    // the HTTP status, 0 without an answer
  QByteArray corpo;                 // the reply as it came
  bool grandedemais = false;        // the reply passed the XML reader's limit and was cut off
};

Postagem postahttps(const QString& url, const QByteArray& corpo, const QList<QByteArray>& cabecalhos,
                    const Certificado& certificado, const QString& arquivoca, int segundosconexao, int segundosresposta);
// The same channel for a GET (the national NFS-e API's queries).
Postagem obtemhttps(const QString& url, const QList<QByteArray>& cabecalhos, const Certificado& certificado,
                    const QString& arquivoca, int segundosconexao, int segundosresposta);

}  // namespace nfe

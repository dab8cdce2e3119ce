#pragma once
// The request documents of the city's web service carried in SOAP over
// HTTPS: the A1 certificate as the client's, the server verified against
// the configured CA file (or the system's store), TLS 1.2 or later, the
// time limits as set. SOAP 1.2 unless the address begins "soap11:".

#include <QByteArray>
#include <QString>

namespace nfe {
class Certificado;
}

namespace nfse {

struct Configuracao;

// The SOAP action of an operation (RecepcionarLoteRps, ConsultarLoteRps,
// CancelarNfse).
inline constexpr char AcaoSoap[] = "http://www.abrasf.org.br/nfse/";

struct Resposta {
  int status = 0;        // 0 answered, else a Situacao (servico.h)
  QString mensagem;      // the failure in words
  QByteArray pedido;     // the envelope sent
  QByteArray envelope;   // the envelope received, as it came
  QByteArray documento;  // the Body's reply document, UTF-8
};

// Posts documento (UTF-8, well-formed, no declaration) as the Body of a
// SOAP envelope to endereco with the action AcaoSoap + operacao; the
// reply's document is the Body's first element, or the XML text it
// carries when the service answers a document as a string.
Resposta chama(const QString& endereco, const QString& operacao, const QByteArray& documento, const nfe::Certificado& certificado,
               const Configuracao& configuracao);

}  // namespace nfse

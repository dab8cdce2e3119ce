#pragma once
// SOAP 1.2 over HTTPS to the authorities' 4.00 services: TLS 1.2 or later,
// the A1 certificate as the client's, the server verified against the
// configured CA file (or the system's store), time limits as set.

#include <QByteArray>
#include <QString>

namespace nfe {

class Certificado;
struct Configuracao;

struct RespostaSoap {
  int status = 0;         // 0 answered, else a Falha (transmissao.h)
  long http = 0;          // the HTTP status, 0 where none came
  QString mensagem;       // the failure in words (the Fault's reason, the HTTP status...)
  QByteArray pedido;      // the envelope sent
  QByteArray envelope;    // the envelope received, as it came
  QByteArray resultado;   // the child of nfeResultMsg (retEnviNFe, retConsReciNFe...), UTF-8
};

// Posts the request document dados (UTF-8, no XML declaration) inside
// nfeDadosMsg of the service (e.g. "NFeAutorizacao4") with the SOAP
// action http://www.portalfiscal.inf.br/nfe/wsdl/<servico>/<operacao>.
RespostaSoap chamasoap(const QString& endereco, const QString& servico, const QString& operacao,
                       const QByteArray& dados, const Certificado& certificado, const Configuracao& configuracao);

}  // namespace nfe

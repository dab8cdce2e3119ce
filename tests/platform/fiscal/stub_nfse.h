#pragma once
// The loopback stand-in for a city's service-invoice web service
// (stub_nfse.py), started for a test: HTTPS on 127.0.0.1 with the test
// PKI's server certificate, a client certificate signed by its CA
// required. The test scripts the answers (responde, respondebruto) and
// reads back what the stub received and whether each request passed its
// checks (recebidos). The process stops with the object.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "platform/fiscal/nfse/servico.h"
#include "platform/fiscal/pki_teste.h"
#include "platform/fiscal/stub_processo.h"

namespace testnfse {

class StubNfse : public testnfe::StubSoap {
 public:
  struct Recebido {
    QString operacao;      // from the path /nfse/<Operacao>
    QString versao;        // "1.1" or "1.2"
    QByteArray documento;  // the request document inside the Body, as it came
    bool ok = false;       // passed every check
    QString motivo;        // the failed check, in words
  };

  StubNfse() : testnfe::StubSoap(QStringLiteral("stub_nfse.py"), QStringLiteral("nfse"), QStringLiteral("operacao")) {}

  QList<Recebido> recebidos() const {
    return registros<Recebido>({{&Recebido::operacao, "operacao"}, {&Recebido::versao, "versao"}});
  }
};

#define TESTNFSE_STUB_PRONTO(stub) TESTFISCAL_STUB_PRONTO(stub)

// The component's setting for the stub: its CA, short time limits, the
// test certificates' folder, and the three services of the city in both
// environments at the stub's address (soap11 puts "soap11:" before them).
inline nfse::Configuracao configuracaostub(const StubNfse& stub, const QString& cidade = QStringLiteral("4314902"),
                                           bool soap11 = false) {
  nfse::Configuracao c;
  c.pastacertificado = testnfe::pki().pasta;
  c.arquivoca = testnfe::pki().ca;
  c.segundosconexao = 5;
  c.segundosresposta = 20;
  const QString prefixo = soap11 ? QStringLiteral("soap11:") : QString();
  for (int ambiente : {1, 2}) {
    c.enderecos.insert(QStringLiteral("%1/%2/ENVIO").arg(cidade).arg(ambiente),
                       prefixo + stub.endereco(QStringLiteral("RecepcionarLoteRps")));
    c.enderecos.insert(QStringLiteral("%1/%2/CONSULTA").arg(cidade).arg(ambiente),
                       prefixo + stub.endereco(QStringLiteral("ConsultarLoteRps")));
    c.enderecos.insert(QStringLiteral("%1/%2/CANCELAMENTO").arg(cidade).arg(ambiente),
                       prefixo + stub.endereco(QStringLiteral("CancelarNfse")));
  }
  return c;
}

}  // namespace testnfse

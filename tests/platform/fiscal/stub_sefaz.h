#pragma once
// The loopback stand-in for the authorities' services (stub_sefaz.py),
// started for a test: HTTPS on 127.0.0.1 with the test PKI's server
// certificate, a client certificate signed by its CA required. The test
// scripts the answers (responde, respondebruto) and reads back what the
// stub received and whether each request passed its checks (recebidos).
// The process stops with the object.

#include <QByteArray>
#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/fiscal/nfe/transmissao.h"
#include "platform/fiscal/pki_teste.h"
#include "platform/fiscal/stub_processo.h"

namespace testnfe {

class StubSefaz : public StubSoap {
 public:
  struct Recebido {
    QString servico;       // from the path /ws/<servico>
    QString acao;          // the Content-Type header as sent
    QByteArray documento;  // the request document inside nfeDadosMsg, as it came
    bool ok = false;       // passed every check
    QString motivo;        // the failed check, in words
  };

  StubSefaz() : StubSoap(QStringLiteral("stub_sefaz.py"), QStringLiteral("ws"), QStringLiteral("servico")) {}

  // The stub as the authority of the authorisation, its receipt and the
  // situation by key (stub_sefaz.py), on day `hoje`, with the days the
  // asynchronous batch ends in production and in homologation.
  struct Autoridade {
    QDate hoje;
    QDate fimproducao = QDate(2027, 4, 5);
    QDate fimhomologacao = QDate(2027, 2, 1);
  };
  explicit StubSefaz(const Autoridade& a)
      : StubSoap(QStringLiteral("stub_sefaz.py"), QStringLiteral("ws"), QStringLiteral("servico"),
                 {QString::fromUtf8(QJsonDocument(QJsonObject{
                                                      {QStringLiteral("hoje"), a.hoje.toString(Qt::ISODate)},
                                                      {QStringLiteral("fimassincrona"),
                                                       QJsonObject{{QStringLiteral("1"), a.fimproducao.toString(Qt::ISODate)},
                                                                   {QStringLiteral("2"), a.fimhomologacao.toString(Qt::ISODate)}}}})
                                        .toJson(QJsonDocument::Compact))}) {}

  // The authority processes the next request of the service and its
  // answer is lost: the connection closes without one.
  void perde(const QString& servico) {
    enfila(QJsonObject{{QStringLiteral("servico"), servico}, {QStringLiteral("perde"), true}});
  }

  // What reached the stub, in order.
  QList<Recebido> recebidos() const { return registros<Recebido>({{&Recebido::servico, "servico"}, {&Recebido::acao, "acao"}}); }
};

#define TESTNFE_STUB_PRONTO(stub) TESTFISCAL_STUB_PRONTO(stub)

// The component's setting for the stub: its CA, short time limits, and
// every service of authoriser autorizador in both environments and both
// models at the stub's address.
inline nfe::Configuracao configuracaostub(const StubSefaz& stub, const QString& autorizador = QStringLiteral("SVRS")) {
  nfe::Configuracao c;
  c.arquivoca = pki().ca;
  // The test CA stands for ICP-Brasil's roots.
  c.raizes = {pki().ca};
  c.segundosconexao = 5;
  c.segundosresposta = 20;
  const QStringList servicos = {QStringLiteral("NFeAutorizacao4"), QStringLiteral("NFeRetAutorizacao4"),
                                QStringLiteral("NFeConsultaProtocolo4"), QStringLiteral("NFeRecepcaoEvento4"),
                                QStringLiteral("NFeInutilizacao4")};
  for (int ambiente : {1, 2})
    for (int modelo : {55, 65})
      for (const QString& s : servicos)
        c.enderecos.insert(QStringLiteral("%1/%2/%3/%4").arg(autorizador.toUpper()).arg(ambiente).arg(modelo).arg(s.toUpper()),
                           stub.endereco(s));
  return c;
}

}  // namespace testnfe

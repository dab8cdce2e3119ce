#pragma once
// The loopback stand-in for the national NFS-e API
// (stub_nfse_nacional.py), started for a test: HTTPS on 127.0.0.1 with the
// test PKI's server certificate, a client certificate signed by its CA
// required, the DPS checked against the schema in tests/fiscal/schemas and
// its signature through xmlsec1. The test scripts what POST /nfse does
// (emite, recusa, perde) and reads back what came (recebidos) and which
// NFS-e were made (emitidas). The process stops with the object.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/fiscal/nfse/nacional.h"
#include "platform/fiscal/pki_teste.h"
#include "platform/fiscal/stub_processo.h"

namespace testnfse {

inline const QString PastaEsquemasNacional = QStringLiteral(TARVENDO_SOURCE_DIR "/tests/fiscal/schemas/NFSe_RTC_v1.01/");

class StubNacional : private testnfe::StubProcesso {
 public:
  struct Recebido {
    QString metodo;
    QString caminho;
    bool ok = false;
    QString motivo;
    QByteArray documento;  // the DPS or event request, decompressed
  };

  StubNacional()
      : testnfe::StubProcesso(QStringLiteral("stub_nfse_nacional.py"),
                              {PastaEsquemasNacional + QStringLiteral("DPS_v1.01.xsd"),
                               PastaEsquemasNacional + QStringLiteral("pedRegEvento_v1.01.xsd")}) {}

  using StubProcesso::erro;
  using StubProcesso::pronto;

  nfse::ConfiguracaoNacional configuracao() const {
    nfse::ConfiguracaoNacional c;
    c.endereco = QStringLiteral("https://127.0.0.1:%1/SefinNacional").arg(porta());
    c.arquivoca = testnfe::pki().ca;
    c.segundosconexao = 5;
    c.segundosresposta = 20;
    return c;
  }
  QString endereco() const { return QStringLiteral("https://127.0.0.1:%1").arg(porta()); }

  // What the next POST /nfse does.
  void emite() { enfila(QJsonObject{{QStringLiteral("acao"), QStringLiteral("emite")}}); }
  void perde() { enfila(QJsonObject{{QStringLiteral("acao"), QStringLiteral("perde")}}); }
  void recusa(const QString& codigo, const QString& descricao) {
    enfila(QJsonObject{{QStringLiteral("acao"), QStringLiteral("recusa")},
                       {QStringLiteral("codigo"), codigo},
                       {QStringLiteral("descricao"), descricao}});
  }

  QList<Recebido> recebidos() const {
    return registros<Recebido>({{&Recebido::metodo, "metodo"}, {&Recebido::caminho, "caminho"}});
  }
  // The requests as "METHOD path", in order.
  QStringList pedidos() const {
    QStringList l;
    for (const Recebido& r : recebidos()) l << r.metodo + u' ' + r.caminho;
    return l;
  }

  // The NFS-e made: id of the DPS -> access key.
  QJsonObject emitidas() const {
    QFile f(QDir(pasta()).filePath(QStringLiteral("emitidas.json")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
  }
};

}  // namespace testnfse

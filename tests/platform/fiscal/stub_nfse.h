#pragma once
// The loopback stand-in for a city's service-invoice web service
// (stub_nfse.py), started for a test: HTTPS on 127.0.0.1 with the test
// PKI's server certificate, a client certificate signed by its CA
// required. The test scripts the answers (responde, respondebruto) and
// reads back what the stub received and whether each request passed its
// checks (recebidos). The process stops with the object.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/fiscal/nfse/servico.h"
#include "platform/fiscal/pki_teste.h"

namespace testnfse {

class StubNfse {
 public:
  struct Recebido {
    QString operacao;      // from the path /nfse/<Operacao>
    QString versao;        // "1.1" or "1.2"
    QByteArray documento;  // the request document inside the Body, as it came
    bool ok = false;       // passed every check
    QString motivo;        // the failed check, in words
  };

  StubNfse() {
    if (!testnfe::pki().pronta) {
      erro_ = QStringLiteral("PKI: ") + testnfe::pki().erro;
      ADD_FAILURE() << qPrintable(erro_);
      return;
    }
    const QDir d(dir_.path());
    fila_ = d.filePath(QStringLiteral("fila.json"));
    pasta_ = d.filePath(QStringLiteral("recebidos"));
    const QString arquivoporta = d.filePath(QStringLiteral("porta"));
    gravafila();
    processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo_.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(TARVENDO_SOURCE_DIR "/tests/platform/fiscal/stub_nfse.py"), arquivoporta,
                     testnfe::pki().servidorcert, testnfe::pki().servidorchave, testnfe::pki().ca, pasta_, fila_});
    const QDeadlineTimer prazo(20000);
    while (!prazo.hasExpired() && processo_.state() != QProcess::NotRunning) {
      QFile f(arquivoporta);
      if (f.open(QIODevice::ReadOnly)) {
        porta_ = f.readAll().trimmed().toInt();
        if (porta_ > 0) return;
      }
      processo_.waitForFinished(50);
    }
    erro_ = QStringLiteral("o stub não informou a porta (%1)").arg(QString::fromLocal8Bit(processo_.readAll()));
    ADD_FAILURE() << qPrintable(erro_);
  }

  ~StubNfse() {
    if (processo_.state() != QProcess::NotRunning) {
      processo_.terminate();
      if (!processo_.waitForFinished(5000)) {
        processo_.kill();
        processo_.waitForFinished(5000);
      }
    }
  }

  StubNfse(const StubNfse&) = delete;
  StubNfse& operator=(const StubNfse&) = delete;

  bool pronto() const { return porta_ > 0; }
  const QString& erro() const { return erro_; }
  int porta() const { return porta_; }

  QString endereco(const QString& operacao) const {
    return QStringLiteral("https://127.0.0.1:%1/nfse/%2").arg(porta_).arg(operacao);
  }

  // The next answer: documento inside the Body of operacao's reply.
  void responde(const QString& operacao, const QByteArray& documento, int http = 200, int atraso = 0) {
    fila_entradas_.append(QJsonObject{{QStringLiteral("operacao"), operacao},
                                      {QStringLiteral("documento"), QString::fromUtf8(documento)},
                                      {QStringLiteral("http"), http},
                                      {QStringLiteral("atraso"), atraso}});
    gravafila();
  }

  // The next answer: this body as it is (a Fault, garbage).
  void respondebruto(int http, const QByteArray& corpo, int atraso = 0) {
    fila_entradas_.append(QJsonObject{
        {QStringLiteral("bruto"), QString::fromUtf8(corpo)}, {QStringLiteral("http"), http}, {QStringLiteral("atraso"), atraso}});
    gravafila();
  }

  QList<Recebido> recebidos() const {
    QList<Recebido> r;
    const QDir d(pasta_);
    for (const QString& nome : d.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
      QFile j(d.filePath(nome));
      QFile x(d.filePath(nome.chopped(5) + QStringLiteral(".xml")));
      if (!j.open(QIODevice::ReadOnly) || !x.open(QIODevice::ReadOnly)) continue;
      const QJsonObject o = QJsonDocument::fromJson(j.readAll()).object();
      Recebido e;
      e.operacao = o.value(QStringLiteral("operacao")).toString();
      e.versao = o.value(QStringLiteral("versao")).toString();
      e.ok = o.value(QStringLiteral("ok")).toBool();
      e.motivo = o.value(QStringLiteral("motivo")).toString();
      e.documento = x.readAll();
      r.append(e);
    }
    return r;
  }

 private:
  void gravafila() {
    QSaveFile f(fila_);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(QJsonDocument(fila_entradas_).toJson(QJsonDocument::Compact));
    f.commit();
  }

  QTemporaryDir dir_;
  QString fila_;
  QString pasta_;
  QJsonArray fila_entradas_;
  QProcess processo_;
  int porta_ = 0;
  QString erro_;
};

#define TESTNFSE_STUB_PRONTO(stub)                             \
  do {                                                         \
    ASSERT_TRUE((stub).pronto()) << qPrintable((stub).erro()); \
  } while (0)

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

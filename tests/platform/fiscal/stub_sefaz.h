#pragma once
// The loopback stand-in for the authorities' services (stub_sefaz.py),
// started for a test: HTTPS on 127.0.0.1 with the test PKI's server
// certificate, a client certificate signed by its CA required. The test
// scripts the answers (responde, respondebruto) and reads back what the
// stub received and whether each request passed its checks (recebidos).
// The process stops with the object.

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
#include <QThread>

#include "platform/fiscal/nfe/transmissao.h"
#include "platform/fiscal/pki_teste.h"

namespace testnfe {

class StubSefaz {
 public:
  struct Recebido {
    QString servico;       // from the path /ws/<servico>
    QString acao;          // the Content-Type header as sent
    QByteArray documento;  // the request document inside nfeDadosMsg, as it came
    bool ok = false;       // passed every check
    QString motivo;        // the failed check, in words
  };

  StubSefaz() {
    if (!pki().pronta) {
      erro_ = QStringLiteral("PKI: ") + pki().erro;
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
                    {QStringLiteral(TARVENDO_SOURCE_DIR "/tests/platform/fiscal/stub_sefaz.py"), arquivoporta, pki().servidorcert,
                     pki().servidorchave, pki().ca, pasta_, fila_});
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

  ~StubSefaz() {
    if (processo_.state() != QProcess::NotRunning) {
      processo_.terminate();
      if (!processo_.waitForFinished(5000)) {
        processo_.kill();
        processo_.waitForFinished(5000);
      }
    }
  }

  StubSefaz(const StubSefaz&) = delete;
  StubSefaz& operator=(const StubSefaz&) = delete;

  bool pronto() const { return porta_ > 0; }
  const QString& erro() const { return erro_; }
  int porta() const { return porta_; }

  QString endereco(const QString& servico) const { return QStringLiteral("https://127.0.0.1:%1/ws/%2").arg(porta_).arg(servico); }

  // The next answer: documento inside nfeResultMsg of servico.
  void responde(const QString& servico, const QByteArray& documento, int http = 200, int atraso = 0) {
    QJsonObject e{{QStringLiteral("servico"), servico},
                  {QStringLiteral("documento"), QString::fromUtf8(documento)},
                  {QStringLiteral("http"), http},
                  {QStringLiteral("atraso"), atraso}};
    fila_entradas_.append(e);
    gravafila();
  }

  // The next answer: this body as it is (a Fault, garbage).
  void respondebruto(int http, const QByteArray& corpo, int atraso = 0) {
    QJsonObject e{
        {QStringLiteral("bruto"), QString::fromUtf8(corpo)}, {QStringLiteral("http"), http}, {QStringLiteral("atraso"), atraso}};
    fila_entradas_.append(e);
    gravafila();
  }

  // What reached the stub, in order.
  QList<Recebido> recebidos() const {
    QList<Recebido> r;
    const QDir d(pasta_);
    const QStringList registros = d.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString& nome : registros) {
      QFile j(d.filePath(nome));
      QFile x(d.filePath(nome.chopped(5) + QStringLiteral(".xml")));
      if (!j.open(QIODevice::ReadOnly) || !x.open(QIODevice::ReadOnly)) continue;
      const QJsonObject o = QJsonDocument::fromJson(j.readAll()).object();
      Recebido e;
      e.servico = o.value(QStringLiteral("servico")).toString();
      e.acao = o.value(QStringLiteral("acao")).toString();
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

#define TESTNFE_STUB_PRONTO(stub)                              \
  do {                                                         \
    ASSERT_TRUE((stub).pronto()) << qPrintable((stub).erro()); \
  } while (0)

// The component's setting for the stub: its CA, short time limits, and
// every service of authoriser autorizador in both environments and both
// models at the stub's address.
inline nfe::Configuracao configuracaostub(const StubSefaz& stub, const QString& autorizador = QStringLiteral("SVRS")) {
  nfe::Configuracao c;
  c.arquivoca = pki().ca;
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

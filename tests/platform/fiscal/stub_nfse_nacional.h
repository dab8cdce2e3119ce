#pragma once
// The loopback stand-in for the national NFS-e API
// (stub_nfse_nacional.py), started for a test: HTTPS on 127.0.0.1 with the
// test PKI's server certificate, a client certificate signed by its CA
// required, the DPS checked against the schema in tests/fiscal/schemas and
// its signature through xmlsec1. The test scripts what POST /nfse does
// (emite, recusa, perde) and reads back what came (recebidos) and which
// NFS-e were made (emitidas). The process stops with the object.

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

#include "platform/fiscal/nfse/nacional.h"
#include "platform/fiscal/pki_teste.h"

namespace testnfse {

inline const QString PastaEsquemasNacional = QStringLiteral(TARVENDO_SOURCE_DIR "/tests/fiscal/schemas/NFSe_RTC_v1.01/");

class StubNacional {
 public:
  struct Recebido {
    QString metodo;
    QString caminho;
    bool ok = false;
    QString motivo;
    QByteArray documento;  // the DPS or event request, decompressed
  };

  StubNacional() {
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
                    {QStringLiteral(TARVENDO_SOURCE_DIR "/tests/platform/fiscal/stub_nfse_nacional.py"), arquivoporta,
                     testnfe::pki().servidorcert, testnfe::pki().servidorchave, testnfe::pki().ca, pasta_, fila_,
                     PastaEsquemasNacional + QStringLiteral("DPS_v1.01.xsd"),
                     PastaEsquemasNacional + QStringLiteral("pedRegEvento_v1.01.xsd")});
    const QDeadlineTimer prazo(20000);
    while (!prazo.hasExpired() && processo_.state() != QProcess::NotRunning) {
      QFile f(arquivoporta);
      if (f.open(QIODevice::ReadOnly)) {
        porta_ = f.readAll().trimmed().toInt();
        if (porta_ > 0) return;
      }
      processo_.waitForFinished(50);
    }
    erro_ = QStringLiteral("o stub não informou a porta");
    ADD_FAILURE() << qPrintable(erro_);
  }

  ~StubNacional() {
    if (processo_.state() != QProcess::NotRunning) {
      processo_.terminate();
      if (!processo_.waitForFinished(5000)) {
        processo_.kill();
        processo_.waitForFinished(5000);
      }
    }
  }

  StubNacional(const StubNacional&) = delete;
  StubNacional& operator=(const StubNacional&) = delete;

  bool pronto() const { return porta_ > 0; }
  const QString& erro() const { return erro_; }

  nfse::ConfiguracaoNacional configuracao() const {
    nfse::ConfiguracaoNacional c;
    c.endereco = QStringLiteral("https://127.0.0.1:%1/SefinNacional").arg(porta_);
    c.arquivoca = testnfe::pki().ca;
    c.segundosconexao = 5;
    c.segundosresposta = 20;
    return c;
  }
  QString endereco() const { return QStringLiteral("https://127.0.0.1:%1").arg(porta_); }

  // What the next POST /nfse does.
  void emite() { acao(QJsonObject{{QStringLiteral("acao"), QStringLiteral("emite")}}); }
  void perde() { acao(QJsonObject{{QStringLiteral("acao"), QStringLiteral("perde")}}); }
  void recusa(const QString& codigo, const QString& descricao) {
    acao(QJsonObject{{QStringLiteral("acao"), QStringLiteral("recusa")},
                     {QStringLiteral("codigo"), codigo},
                     {QStringLiteral("descricao"), descricao}});
  }

  QList<Recebido> recebidos() const {
    QList<Recebido> r;
    const QDir d(pasta_);
    for (const QString& nome : d.entryList({QStringLiteral("[0-9]*.json")}, QDir::Files, QDir::Name)) {
      QFile j(d.filePath(nome));
      QFile x(d.filePath(nome.chopped(5) + QStringLiteral(".xml")));
      if (!j.open(QIODevice::ReadOnly) || !x.open(QIODevice::ReadOnly)) continue;
      const QJsonObject o = QJsonDocument::fromJson(j.readAll()).object();
      Recebido e;
      e.metodo = o.value(QStringLiteral("metodo")).toString();
      e.caminho = o.value(QStringLiteral("caminho")).toString();
      e.ok = o.value(QStringLiteral("ok")).toBool();
      e.motivo = o.value(QStringLiteral("motivo")).toString();
      e.documento = x.readAll();
      r.append(e);
    }
    return r;
  }
  // The requests as "METHOD path", in order.
  QStringList pedidos() const {
    QStringList l;
    for (const Recebido& r : recebidos()) l << r.metodo + u' ' + r.caminho;
    return l;
  }

  // The NFS-e made: id of the DPS -> access key.
  QJsonObject emitidas() const {
    QFile f(QDir(pasta_).filePath(QStringLiteral("emitidas.json")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
  }

 private:
  void acao(const QJsonObject& o) {
    fila_entradas_.append(o);
    gravafila();
  }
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

}  // namespace testnfse

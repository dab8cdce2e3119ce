#pragma once
// The process behind a loopback fiscal stub (the stub_*.py of this folder),
// started for a test with the port file, the test PKI's server certificate,
// key and CA, the folder of the requests received and the scripted queue,
// then the script's own arguments. The script writes its port once it
// listens; the test appends to the queue (enfila) and reads back the
// requests kept as NNN*.json with their document in the NNN*.xml beside
// (registros). The process stops with the object; the peers hold it
// privately and show what they offer of it.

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
#include <initializer_list>
#include <utility>

#include "platform/fiscal/pki_teste.h"

namespace testnfe {

class StubProcesso {
 public:
  explicit StubProcesso(const QString& script, const QStringList& extras = {}) {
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
    // -B: no compiled module left beside the scripts.
    processo_.start(QStringLiteral("/usr/bin/python3"),
                    QStringList{QStringLiteral("-B"), QStringLiteral(TARVENDO_SOURCE_DIR "/tests/platform/fiscal/") + script,
                                arquivoporta, pki().servidorcert, pki().servidorchave, pki().ca, pasta_, fila_} +
                        extras);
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

  ~StubProcesso() {
    if (processo_.state() != QProcess::NotRunning) {
      processo_.terminate();
      if (!processo_.waitForFinished(5000)) {
        processo_.kill();
        processo_.waitForFinished(5000);
      }
    }
  }

  StubProcesso(const StubProcesso&) = delete;
  StubProcesso& operator=(const StubProcesso&) = delete;

  bool pronto() const { return porta_ > 0; }
  const QString& erro() const { return erro_; }
  int porta() const { return porta_; }
  // The folder of the requests received, where the script may keep more.
  const QString& pasta() const { return pasta_; }

  // Appends the entry to the queue the script reads on each request.
  void enfila(const QJsonObject& entrada) {
    fila_entradas_.append(entrada);
    gravafila();
  }
  // The requests received, in order, as R: ok, motivo and documento, and
  // each field of campos from the record's key of that name.
  template <class R>
  QList<R> registros(std::initializer_list<std::pair<QString R::*, const char*>> campos) const {
    QList<R> r;
    const QDir d(pasta_);
    for (const QString& nome : d.entryList({QStringLiteral("[0-9]*.json")}, QDir::Files, QDir::Name)) {
      QFile j(d.filePath(nome));
      QFile x(d.filePath(nome.chopped(5) + QStringLiteral(".xml")));
      if (!j.open(QIODevice::ReadOnly) || !x.open(QIODevice::ReadOnly)) continue;
      const QJsonObject o = QJsonDocument::fromJson(j.readAll()).object();
      R e;
      for (const auto& [campo, chave] : campos) e.*campo = o.value(QLatin1String(chave)).toString();
      e.ok = o.value(QStringLiteral("ok")).toBool();
      e.motivo = o.value(QStringLiteral("motivo")).toString();
      e.documento = x.readAll();
      r.append(e);
    }
    return r;
  }

 private:
  // Written whole or not at all: the script never reads half a queue.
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

// A SOAP stub: its operations at https://127.0.0.1:<porta>/<raiz>/<destino>,
// the answers scripted for the destino each goes to (the entry's field
// campo names it).
class StubSoap : private StubProcesso {
 public:
  using StubProcesso::erro;
  using StubProcesso::porta;
  using StubProcesso::pronto;

  QString endereco(const QString& destino) const {
    return QStringLiteral("https://127.0.0.1:%1/%2/%3").arg(porta()).arg(raiz_, destino);
  }

  // The next answer: documento inside the reply to destino.
  void responde(const QString& destino, const QByteArray& documento, int http = 200, int atraso = 0) {
    enfila(QJsonObject{{campo_, destino},
                       {QStringLiteral("documento"), QString::fromUtf8(documento)},
                       {QStringLiteral("http"), http},
                       {QStringLiteral("atraso"), atraso}});
  }

  // The next answer: this body as it is (a Fault, garbage).
  void respondebruto(int http, const QByteArray& corpo, int atraso = 0) {
    enfila(QJsonObject{
        {QStringLiteral("bruto"), QString::fromUtf8(corpo)}, {QStringLiteral("http"), http}, {QStringLiteral("atraso"), atraso}});
  }

 protected:
  StubSoap(const QString& script, const QString& raiz, const QString& campo, const QStringList& extras = {})
      : StubProcesso(script, extras), raiz_(raiz), campo_(campo) {}

  using StubProcesso::enfila;
  using StubProcesso::registros;

 private:
  QString raiz_;
  QString campo_;
};

}  // namespace testnfe

// Stops the test when the stub did not start, saying why.
#define TESTFISCAL_STUB_PRONTO(stub)                           \
  do {                                                         \
    ASSERT_TRUE((stub).pronto()) << qPrintable((stub).erro()); \
  } while (0)

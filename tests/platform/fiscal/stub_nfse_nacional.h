#pragma once
// The loopback stand-in for the national NFS-e API
// (stub_nfse_nacional.py), started for a test: HTTPS on 127.0.0.1 with the
// test PKI's server certificate, a client certificate signed by its CA
// required, the DPS checked against the schemas of one edition in
// tests/fiscal/schemas (by default the one production takes today) and
// its signature through xmlsec1; the NFS-e and the events it answers with
// signed with the server's key. The test scripts what POST /nfse does
// (emite, with a defect or not, recusa, perde), the look-ups by DPS that
// get no answer and an event's defect, and reads back what came
// (recebidos) and which NFS-e were made (emitidas). The process stops
// with the object.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/fiscal/nfse/nacional.h"
#include "platform/fiscal/pki_teste.h"
#include "platform/fiscal/stub_processo.h"

namespace testnfse {

inline const QString EsquemasNacionais = QStringLiteral(TARVENDO_SOURCE_DIR "/tests/fiscal/schemas/");
// The folder of the edition production takes today.
inline const QString EdicaoNacionalDeHoje = QStringLiteral("NFSe_v1.01_NT009");

class StubNacional : private testnfe::StubProcesso {
 public:
  struct Recebido {
    QString metodo;
    QString caminho;
    bool ok = false;
    QString motivo;
    QByteArray documento;  // the DPS or event request, decompressed
  };

  explicit StubNacional(const QString& edicao = EdicaoNacionalDeHoje)
      : testnfe::StubProcesso(QStringLiteral("stub_nfse_nacional.py"),
                              {EsquemasNacionais + edicao + QStringLiteral("/DPS_v1.01.xsd"),
                               EsquemasNacionais + edicao + QStringLiteral("/pedRegEvento_v1.01.xsd")}) {}

  using StubProcesso::erro;
  using StubProcesso::pronto;

  nfse::ConfiguracaoNacional configuracao() const {
    nfse::ConfiguracaoNacional c;
    c.endereco = QStringLiteral("https://127.0.0.1:%1/SefinNacional").arg(porta());
    c.arquivoca = testnfe::pki().ca;
    // The test CA is the issuer's root here, as ICP-Brasil's is in production.
    c.raizes = {testnfe::pki().ca};
    c.segundosconexao = 5;
    c.segundosresposta = 20;
    return c;
  }
  QString endereco() const { return QStringLiteral("https://127.0.0.1:%1").arg(porta()); }

  // What the next POST /nfse does.
  void emite() { enfila(QJsonObject{{QStringLiteral("acao"), QStringLiteral("emite")}}); }
  void perde() { enfila(QJsonObject{{QStringLiteral("acao"), QStringLiteral("perde")}}); }
  // The NFS-e is made, the answer carries the defect (outradps, letras,
  // curta, dv, semassinatura, assinaturaerrada, autoassinada, or one field
  // spoilt alone: iddps-inscricao, ndps, serie, chave-municipio,
  // chave-inscricao, nnfse, idnfse).
  void emitecomdefeito(const QString& defeito) {
    enfila(QJsonObject{{QStringLiteral("acao"), QStringLiteral("emite")}, {QStringLiteral("defeito"), defeito}});
  }
  // The next n look-ups by DPS get no answer.
  void perdeconsultas(int n) { escreve(QStringLiteral("falhas-dps.txt"), QByteArray::number(n)); }
  // The next look-up by key answers with the defect (any of emitecomdefeito's,
  // or trocada: another key's NFS-e).
  void consultacomdefeito(const QString& defeito) { escreve(QStringLiteral("defeito-consulta.txt"), defeito.toUtf8()); }
  // The next look-up by DPS answers with another DPS's key (trocada).
  void dpscomdefeito(const QString& defeito) { escreve(QStringLiteral("defeito-dps.txt"), defeito.toUtf8()); }
  // The next event answered carries the defect (outrachave, semassinatura).
  void eventocomdefeito(const QString& defeito) { escreve(QStringLiteral("defeito-evento.txt"), defeito.toUtf8()); }
  // forma: erros, erro-lista or erro-objeto, the shapes the issuer writes its list in.
  void recusa(const QString& codigo, const QString& descricao, const QString& forma = QStringLiteral("erros")) {
    enfila(QJsonObject{{QStringLiteral("acao"), QStringLiteral("recusa")},
                       {QStringLiteral("codigo"), codigo},
                       {QStringLiteral("descricao"), descricao},
                       {QStringLiteral("forma"), forma}});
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
 private:
  void escreve(const QString& nome, const QByteArray& texto) const {
    QSaveFile f(QDir(pasta()).filePath(nome));
    if (f.open(QIODevice::WriteOnly)) {
      f.write(texto);
      f.commit();
    }
  }
};

}  // namespace testnfse

#pragma once
// The national NFS-e API (Sefin Nacional): the signed DPS sent compressed
// (gzip) and base64-encoded in JSON, the NFS-e looked up by its access key
// or by its DPS's identifier, and the events (cancellation) registered the
// same way; over HTTPS with the company's A1 certificate as the client's
// (nfe::postahttps). It knows none of the program's tables.
//
// Every answer passes one check here before a caller sees it: an NFS-e
// must be the one of the DPS sent or asked for (its access key well formed
// and of that DPS's municipality and registration, its Id the key's, its
// DPS that DPS by Id, number and series, its number the key's) and an
// event the event asked for of that key; each signed by the issuer, its
// certificate chained to the roots kept as files. An answer that is not
// comes back with the reason in `recusa` and nothing of it read (no key,
// no XML): only the body as it came, to be kept for support.
//
// Nacional is what the service-note emission calls; tests point it at a
// loopback peer.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace nfe {
class Certificado;
}

namespace nfse {

// gzip of the bytes, as base64 text; and back (nothing when the text is not
// base64 of a gzip stream, or the stream passes the XML reader's limit).
QByteArray gzipbase64(const QByteArray& dados);
std::optional<QByteArray> degzipbase64(const QByteArray& texto);

// One message of the issuer: its code and text.
struct MensagemNacional {
  QString codigo;
  QString descricao;
  QString complemento;
};

// What the API answered.
struct RespostaNacional {
  // 0: an HTTP answer came (see http); else the channel's failure
  // (nfe::ConexaoFalhou, TlsFalhou, ServidorNaoConfiavel, TempoEsgotado):
  // no answer, so whether the issuer acted is not known.
  int falha = 0;
  QString erro;      // the channel's failure in words
  long http = 0;
  QByteArray corpo;  // the JSON as it came
  bool legivel = false;  // the body was a JSON object
  QString chave;         // chaveAcesso
  QString iddps;         // idDps
  QByteArray xml;        // nfseXmlGZipB64 or eventoXmlGZipB64, decompressed
  QString processamento; // dataHoraProcessamento
  QList<MensagemNacional> erros;  // erros (or the one erro) of a refusal
  // The answer came and says it is what was asked, but is not (another
  // DPS's or key's NFS-e, another event, not signed by the issuer...):
  // why, in words. chave, iddps and xml are then empty.
  QString recusa;

  bool respondeu() const { return falha == 0 && http != 0; }
};

struct ConfiguracaoNacional {
  QString endereco;  // the API's base, e.g. https://sefin.nfse.gov.br/SefinNacional
  QString arquivoca; // the CA file that verifies the server; empty: the system's store
  int segundosconexao = 30;
  int segundosresposta = 60;
  // The roots the issuer's signatures must chain to: folders of
  // certificate files, or files (nfe::verificaassinatura).
  QStringList raizes;
};

class Nacional {
 public:
  Nacional(ConfiguracaoNacional c, const nfe::Certificado& certificado);
  // POST /nfse: the signed DPS (UTF-8); the NFS-e answered must be its.
  RespostaNacional emite(const QByteArray& dps) const;
  // GET /nfse/{chave}: the NFS-e of that key, made from the DPS of that
  // identifier.
  RespostaNacional consulta(const QString& chave, const QString& iddps) const;
  // GET /dps/{id}: the access key of the NFS-e made from that DPS (404
  // while none was made).
  RespostaNacional consultadps(const QString& id) const;
  // POST /nfse/{chave}/eventos: the signed event request (pedRegEvento);
  // the event answered must be the one asked, of that key.
  RespostaNacional registraevento(const QString& chave, const QByteArray& pedido) const;

 private:
  RespostaNacional pede(const QString& caminho, const std::optional<QByteArray>& json) const;
  ConfiguracaoNacional c_;
  const nfe::Certificado& certificado_;
};

// Why an NFS-e is not the one of that key made from the DPS of that
// identifier, or not signed by the issuer under those roots; empty when it
// is. The check every answer carrying an NFS-e passes.
QString conferenfse(const QString& chave, const QByteArray& xml, const QString& iddps, const QStringList& raizes);

// Why an event is not the event of that Id prefix (EVT + key + type) over
// the request for that key, signed by the issuer; empty when it is.
QString confereevento(const QByteArray& xml, const QString& chave, const QString& tipo, const QStringList& raizes);

}  // namespace nfse

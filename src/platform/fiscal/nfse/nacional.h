#pragma once
// The national NFS-e API (Sefin Nacional): the signed DPS sent compressed
// (gzip) and base64-encoded in JSON, the NFS-e looked up by its access key
// or by its DPS's identifier, and the events (cancellation) registered the
// same way; over HTTPS with the company's A1 certificate as the client's
// (nfe::postahttps). It knows none of the program's tables.
//
// Nacional is what the service-note emission calls; tests point it at a
// loopback peer.

#include <QByteArray>
#include <QList>
#include <QString>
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

  bool respondeu() const { return falha == 0 && http != 0; }
};

struct ConfiguracaoNacional {
  QString endereco;  // the API's base, e.g. https://sefin.nfse.gov.br/SefinNacional
  QString arquivoca; // the CA file that verifies the server; empty: the system's store
  int segundosconexao = 30;
  int segundosresposta = 60;
};

class Nacional {
 public:
  Nacional(ConfiguracaoNacional c, const nfe::Certificado& certificado);
  // POST /nfse: the signed DPS (UTF-8).
  RespostaNacional emite(const QByteArray& dps) const;
  // GET /nfse/{chave}.
  RespostaNacional consulta(const QString& chave) const;
  // GET /dps/{id}: the access key of the NFS-e made from that DPS (404
  // while none was made).
  RespostaNacional consultadps(const QString& id) const;
  // POST /nfse/{chave}/eventos: the signed event request (pedRegEvento).
  RespostaNacional registraevento(const QString& chave, const QByteArray& pedido) const;

 private:
  RespostaNacional pede(const QString& caminho, const std::optional<QByteArray>& json) const;
  ConfiguracaoNacional c_;
  const nfe::Certificado& certificado_;
};

}  // namespace nfse

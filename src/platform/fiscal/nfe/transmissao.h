#pragma once
// The NF-e component's transmission side: the certificate choice, the
// signed batch, its result, the cancellation event, the situation and
// signed-note queries, the number invalidation and the correction letter,
// each as a member that fills its output arguments and reports a status. Nothing here throws:
// a failure of the layer itself (certificate, signature, connection,
// reply) comes back as one of the statuses of Falha, which all lie in the
// range the callers take as the component's own failure.
//
// Transmissor is what the note form calls; Util (util.h) is the real one,
// tests put a scripted one in its place.

#include <QHash>
#include <QString>

namespace nfe {

// The layer's own failures.
enum Falha : int {
  CertificadoAusente = 1,    // no certificate of that name, or it was not opened in this run
  SenhaCertificado = 2,      // the password does not open the file
  CertificadoVencido = 3,    // outside its validity
  XmlMalFormado = 4,         // the document handed in is not well-formed
  AssinaturaFalhou = 5,      // the signature could not be made
  SemEndereco = 6,           // no address for that authoriser, environment and service
  ConexaoFalhou = 7,         // the server could not be reached
  TlsFalhou = 8,             // the secure channel failed (client certificate refused included)
  ServidorNaoConfiavel = 9,  // the server's certificate is not trusted
  TempoEsgotado = 10,        // no answer within the time set
  HttpFalhou = 11,           // an HTTP status other than 200
  SoapFault = 12,            // the service answered with a SOAP Fault
  SemCStat = 13,             // the reply holds no status
  ChooserCancelado = 14,     // the certificate chooser was closed without a choice
};

// The words of a Falha, for the message the callers show.
QString textodafalha(int status);

// What EscolheCertificado2G answers when a certificate was chosen.
inline constexpr int CertificadoEscolhido = 5402;

// Where and how the component transmits. The addresses are keyed
// "<authoriser>/<environment>/<model>/<service>" (e.g.
// "SVRS/2/55/NFEAUTORIZACAO4"), with "<authoriser>/<environment>/<service>"
// serving every model; keys in capitals.
struct Configuracao {
  QString pastacertificado;  // the A1 files (PKCS#12) of the document type
  QString arquivoca;         // the CA file that verifies the servers; empty: the system's store
  QHash<QString, QString> enderecos;
  int segundosconexao = 30;
  int segundosresposta = 60;

  // The address of a service, or empty.
  QString endereco(const QString& autorizador, int ambiente, int modelo, const QString& servico) const;
};

class Transmissor {
 public:
  virtual ~Transmissor() = default;

  // Lets the user choose an A1 file of the certificate folder and open it
  // with its password (asked masked, once a run). CertificadoEscolhido
  // with the certificate's name in nome, or a Falha with mensagem.
  virtual int EscolheCertificado2G(QString& nome, QString& mensagem) = 0;

  // Signs the NF-e or NFC-e in xml (UTF-8 text of <NFe>), sends it as a
  // one-note asynchronous batch (enviNFe 4.00, indSinc 0) and answers the signed
  // document. status: a Falha, 103 received, 108/109 out of order, any
  // other a rejection; recibo the batch receipt (nRec).
  virtual QString EnviaLoteNFe2G(const QString& autorizador, QString& xml, const QString& certificado, const QString& versao,
                                 QString& dados, QString& retorno, int& status, QString& mensagem, QString& recibo,
                                 QString& saida1, QString& saida2, const QString& vazio1, const QString& vazio2,
                                 const QString& vazio3) = 0;

  // The result of a batch by its receipt (consReciNFe 4.00); answers the
  // note with its protocol (nfeProc) when one came. status: the note's
  // protocol status (100, 101, 205, 302 ...) once the batch was processed,
  // else the batch's (105, 106, 108, 109 ...), or a Falha; datahora as the
  // authority wrote it (year-month-day "T" time and offset).
  virtual QString BuscaRetornoLote2G(const QString& autorizador, int ambiente, QString& xml, const QString& recibo,
                                     const QString& certificado, const QString& versao, QString& dados, QString& retorno,
                                     int& status, QString& mensagem, QString& protocolo, QString& datahora, QString& saida1,
                                     QString& saida2, const QString& vazio1, const QString& vazio2, const QString& vazio3) = 0;

  // The cancellation event (envEvento 1.00, tpEvento 110111, sequence 1);
  // retorno the authority's reply (retEnvEvento). status: the event's
  // (135, 155 registered) or the batch's, or a Falha.
  virtual QString CancelaEventoNFe2G(const QString& autorizador, int ambiente, const QString& certificado,
                                     const QString& versaoevento, QString& dados, QString& retorno, int& status,
                                     QString& mensagem, const QString& chave, const QString& protocolo,
                                     const QString& justificativa, const QString& datahora, QString& protocoloevento,
                                     QString& saida, const QString& vazio1, const QString& vazio2, const QString& vazio3) = 0;

  // A correction letter (envEvento 1.00, tpEvento 110110) of the key with
  // its text and number (the event's sequence, 1 to 20), in the batch of
  // that number; datahora "yyyy-MM-dd HH:mm:ss" of this station. status:
  // the event's (135, 136 registered) or the batch's, or a Falha, with the
  // authority's reason or the failure in mensagem. Once registered,
  // protocolo and dataregistro (as the authority wrote it) are set and the
  // answer is the letter kept (procEventoNFe: the signed event and its
  // result); otherwise the reply as it came.
  virtual QString EnviaCCe2G(const QString& autorizador, int ambiente, const QString& certificado, const QString& versaoevento,
                             QString& dados, QString& retorno, int& status, QString& mensagem, const QString& chave,
                             const QString& correcao, int lote, int numero, const QString& datahora, QString& protocolo,
                             QString& dataregistro, const QString& vazio1, const QString& vazio2, const QString& vazio3) = 0;

  // A note's situation by its key (consSitNFe 4.00); retorno the reply.
  // Answers the status (100, 101 cancelled ...) or a Falha.
  virtual int ConsultaSituacaoNFe2G(const QString& autorizador, int ambiente, const QString& certificado, const QString& versao,
                                    QString& dados, QString& retorno, QString& mensagem, const QString& chave,
                                    const QString& vazio1, const QString& vazio2, const QString& vazio3) = 0;

  // The situation of a signed note (consSitNFe by the key and environment
  // of xml). Answers the reply: for an authorised note the note with its
  // protocol (nfeProc), else the authority's reply as it came; cancelamento
  // not empty when the note stands cancelled; status as above.
  virtual QString ConsultaNFeAssinada2G(const QString& autorizador, QString& xml, QString& saida, QString& cancelamento,
                                        int& status, const QString& certificado, QString& motivo, const QString& vazio1,
                                        const QString& vazio2, const QString& vazio3) = 0;

  // The invalidation of a range of numbers (inutNFe 4.00); answers the
  // request with the reply (procInutNFe) when it was registered (102),
  // else the reply. datahora the receipt as the authority wrote it.
  virtual QString InutilizaNumeroNFe2G(const QString& autorizador, int ambiente, const QString& certificado,
                                       const QString& versao, QString& dados, QString& mensagem2, int& status, QString& mensagem,
                                       const QString& cUF, const QString& ano, const QString& cnpj, const QString& modelo,
                                       const QString& serie, const QString& inicio, const QString& fim,
                                       const QString& justificativa, QString& protocolo, QString& datahora, const QString& vazio1,
                                       const QString& vazio2, const QString& vazio3) = 0;
};

}  // namespace nfe

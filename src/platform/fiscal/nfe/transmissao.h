#pragma once
// The NF-e component's transmission side: the certificate choice, the
// signed batch, its result, the synchronous authorisation of one note, the
// cancellation event, the situation and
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
#include <QStringList>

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
  ServicoDesativado = 15,    // the service's address answers HTTP 404: it no longer exists there
  RespostaDeOutraNota = 16,  // the protocol in the reply names another key or another signed content
};

// The words of a Falha, for the message the callers show.
QString textodafalha(int status);

// A note's verdict in its protocol: authorised (on time or late), its use
// denied.
bool notaautorizada(int status);
bool notadenegada(int status);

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
  // The roots an authority's signature on its answer must chain to:
  // folders of certificate files, or files (verificaassinatura).
  QStringList raizes;

  // The address of a service, or empty.
  QString endereco(const QString& autorizador, int ambiente, int modelo, const QString& servico) const;
};

// What the synchronous authorisation of one note answers.
struct Autorizacao {
  // A Falha; else the note's (100, 150 authorised; 110, 301, 302, 303, 205
  // denied; any other a rejection of the note, 204 and 539 among them), or
  // the request's when it carries no note's (103 received for processing
  // by receipt, 108/109 out of order, 129, 215, 225... refused whole), or
  // the situation's by the key (217 not found, 101 cancelled...).
  int status = 0;
  QString mensagem;  // the authority's reason, or the failure in words
  QString pedido;    // the last request sent (authorisation or query)
  QString resposta;  // its reply, as text
  QString recibo;    // 103: the receipt the result is fetched by
  // An authorisation or denial of the note sent (its key and its digest
  // checked): nProt, dhRecbto as the authority wrote it, and the signed
  // note with that protocol (nfeProc).
  QString protocolo, datahora, procnfe;
  // The request may have reached the authority and no verdict on the
  // note came: its answer was lost (or named another note) and the query
  // by the key did not settle it. The same signed note is asked again.
  bool talvezrecebida = false;
  // The authority holds another signed content under the note's key
  // (204 or the situation's protocol with another digest).
  bool outroconteudo = false;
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

  // Signs the NF-e or NFC-e in xml (UTF-8 text of <NFe>): 0 with the
  // signed document in assinado, or a Falha with mensagem.
  virtual int AssinaNFe2G(const QString& xml, const QString& certificado, QString& assinado, QString& mensagem) = 0;

  // Asks the authorisation of one signed note alone and synchronously
  // (enviNFe 4.00, indSinc 1) and reads the verdict from the reply's
  // protNFe, taken only when it names the note's key and, for an
  // authorisation, its digest. A lost answer, one naming another note and
  // a duplicate (204) are followed by the note's situation by its key
  // (consSitNFe): the authority's protocol of the same digest is the
  // verdict. talvezrecebida: a request of this note went before without a
  // verdict; its situation is asked first, and the note is sent only when
  // the authority does not hold it (217).
  virtual Autorizacao AutorizaNFe2G(const QString& autorizador, const QString& assinado, const QString& certificado,
                                    bool talvezrecebida) = 0;

  // The result of a batch by its receipt (consReciNFe 4.00); answers the
  // note with its protocol (nfeProc) when one came, of the note's key and
  // digest (else RespostaDeOutraNota). status: the note's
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
  // protocol (nfeProc), else the authority's reply as it came; a protocol
  // of another key or digest gives RespostaDeOutraNota and nothing;
  // cancelamento not empty when the note stands cancelled; status as above.
  virtual QString ConsultaNFeAssinada2G(const QString& autorizador, QString& xml, QString& saida, QString& cancelamento,
                                        int& status, const QString& certificado, QString& motivo, const QString& vazio1,
                                        const QString& vazio2, const QString& vazio3) = 0;

  // The invalidation of a range of numbers (inutNFe 4.00); answers the
  // request with the reply (procInutNFe) when it was registered (102),
  // else the reply. datahora the receipt as the authority wrote it. A
  // service that no longer exists answers 998 or, at the address,
  // ServicoDesativado.
  virtual QString InutilizaNumeroNFe2G(const QString& autorizador, int ambiente, const QString& certificado,
                                       const QString& versao, QString& dados, QString& mensagem2, int& status, QString& mensagem,
                                       const QString& cUF, const QString& ano, const QString& cnpj, const QString& modelo,
                                       const QString& serie, const QString& inicio, const QString& fim,
                                       const QString& justificativa, QString& protocolo, QString& datahora, const QString& vazio1,
                                       const QString& vazio2, const QString& vazio3) = 0;
};

}  // namespace nfe

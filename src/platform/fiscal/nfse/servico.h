#pragma once
// The service-invoice component: a city's RPS text turned into its batch
// request (signed XML), and the city's web service asked to receive a
// batch, to answer its result and to cancel an issued invoice. Each member
// fills its output arguments and reports a status; nothing here throws.
// It knows none of the program's tables.
//
// Servico is what the note form calls; criaservico gives the real one,
// tests put a scripted one in its place.

#include <QHash>
#include <QString>
#include <memory>

namespace nfse {

// Statuses: the web-service calls answer "5000" (success) at the start of
// their status text, the conversions 5800 in their status number.
enum Situacao : int {
  Sucesso = 5000,
  Recusado = 5001,           // the city answered with its list of errors
  ConexaoFalhou = 5002,      // connection, secure channel or time limit
  CertificadoFalhou = 5003,  // no certificate of that name, or it does not sign
  RespostaInvalida = 5004,   // a SOAP Fault or a reply that cannot be read
  SemEndereco = 5005,        // no endpoint for the city and environment
  LoteInvalido = 5006,       // the batch handed in is not well-formed
  Convertido = 5800,
  ForaDoLeiaute = 5801,  // the RPS record is not of the layout (the list names the fields)
  CertificadoConversao = 5802,
  SemLeiaute = 5803,  // no batch layout for the city
};

// Where and how the component transmits. The endpoints are keyed
// "<IBGE city code>/<environment>/<service>" with the services ENVIO,
// CONSULTA and CANCELAMENTO; an address beginning "soap11:" is spoken in
// SOAP 1.1, any other in SOAP 1.2.
struct Configuracao {
  QString pastacertificado;  // the A1 files (PKCS#12) of service invoices
  QString arquivoca;         // the CA file that verifies the servers; empty: the system's store
  QHash<QString, QString> enderecos;
  int segundosconexao = 30;
  int segundosresposta = 60;
};

class Servico {
 public:
  virtual ~Servico() = default;

  // The batch request of an ABRASF / GINFES-type RPS record (52 fields,
  // 3053 characters), signed with the certificate; status Convertido, or
  // another with mensagem and the list of what is wrong in erros.
  virtual QString GerarXmlLote(const QString& rps, const QString& nota, const QString& certificado, const QString& cidade,
                               int& status, QString& mensagem, QString& erros) = 0;
  // The same of a DSF batch (header and service lines).
  virtual QString GerarXmlLoteDsf(const QString& rps, const QString& nota, const QString& cnpj, const QString& empresa,
                                  const QString& certificado, const QString& cidade, int& status, QString& mensagem,
                                  QString& erros, const QString& vazio) = 0;
  // The same of a PAULISTANA record.
  virtual QString GerarXmlLotePaulistana(const QString& rps, const QString& nota, const QString& cnpj, const QString& certificado,
                                         const QString& cidade, int& status, QString& mensagem, QString& erros,
                                         const QString& vazio) = 0;

  // Sends the batch (lote, UTF-8 text) to the city. statustexto begins
  // "5000" when received, with the protocol, the batch number and the
  // receipt date-time (year-month-day "T" time) set; otherwise it begins
  // with the status of Situacao and mensagemretorno tells why.
  virtual QString TransmitirLote(const QString& cidade, const QString& certificado, int ambiente, const QString& versao,
                                 QString& lote, int& status, QString& statustexto, const QString& cnpj, QString& numerolote,
                                 QString& datarecebimento, QString& protocolo, QString& mensagemretorno, const QString& vazio1,
                                 const QString& vazio2, const QString& vazio3) = 0;
  // The result of a batch by its protocol: answers the city's reply XML;
  // statustexto begins "5000" when the batch was processed.
  virtual QString ObterResultadoLote(const QString& cidade, const QString& certificado, int ambiente, const QString& versao,
                                     QString& texto, int& status, QString& statustexto, const QString& cnpj,
                                     const QString& inscricao, const QString& protocolo, QString& erro, const QString& vazio1,
                                     const QString& vazio2, const QString& vazio3) = 0;
  // Cancels the invoice of that number with the code (one character) and
  // the reason; statustexto begins "5000" when cancelled, with the city's
  // answer in resultado and the cancellation date-time set.
  virtual QString CancelarNota(const QString& cidade, const QString& certificado, int ambiente, const QString& versao,
                               QString& texto, int& status, QString& statustexto, const QString& cnpj, const QString& inscricao,
                               const QString& numeronfse, const QString& cidadenfse, const QString& codigo, const QString& motivo,
                               QString& resultado, QString& datacancelamento, QString& erro, const QString& vazio1,
                               const QString& vazio2, const QString& vazio3) = 0;
};

// The real component.
std::unique_ptr<Servico> criaservico(Configuracao c);

}  // namespace nfse

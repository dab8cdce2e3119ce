/*
 * Wraps a request document in a SOAP envelope, posts it with the client certificate and sorts the
 * outcome into a status, a message and the reply's document. chama picks the SOAP dialect from the
 * address, builds the envelope and hands it to nfe::postahttps; an empty address, an oversized
 * reply and a channel failure end there. Any other reply goes on to interpreta, which fills the
 * same Resposta. Once the post was tried, the envelope sent and the bytes received stay in the
 * Resposta whatever the status.
 */
#include "platform/fiscal/nfse/transporte.h"

#include <optional>

#include "platform/fiscal/nfe/certificado.h"
#include "platform/fiscal/nfe/https.h"
#include "platform/fiscal/nfe/transmissao.h"
#include "platform/fiscal/nfse/servico.h"
#include "platform/xml/document.h"
#include "platform/xml/writer.h"

namespace nfse {

namespace {

constexpr char Soap12[] = "http://www.w3.org/2003/05/soap-envelope";
constexpr char Soap11[] = "http://schemas.xmlsoap.org/soap/envelope/";
// Matched without regard to case and cut off before the post, so it never reaches the HTTPS layer.
constexpr char Prefixo11[] = "soap11:";

// The words of a failure of the channel.
QString motivo(int falha, const QString& erro) {
  switch (falha) {
    case nfe::TempoEsgotado:
      return QStringLiteral("Tempo esgotado sem resposta da prefeitura: ") + erro;
    case nfe::ServidorNaoConfiavel:
      return QStringLiteral("O certificado do servidor não é confiável: ") + erro;
    case nfe::TlsFalhou:
      return QStringLiteral("Falha no canal seguro: ") + erro;
    default:
      return QStringLiteral("Falha na conexão: ") + erro;
  }
}

// The first element below e of that local name, e included.
xml::Element procura(const xml::Element& e, const char* nome) {
  if (!e.valid()) return {};
  if (e.name() == QLatin1String(nome)) return e;
  for (const xml::Element& c : e.children())
    if (xml::Element achado = procura(c, nome); achado.valid()) return achado;
  return {};
}

// Reads the reply into r: the Fault's reason, the HTTP status, or the
// reply document.
void interpreta(Resposta& r, long http, bool soap11) {
  // An optional, because the document is built inside the try block and still read after it.
  std::optional<xml::Document> doc;
  try {
    doc.emplace(xml::Document::read(r.envelope));
  } catch (const xml::Refused& e) {
    r.status = RespostaInvalida;
    // An error page is often HTML that does not parse; the HTTP status then tells more than the
    // parser's reason.
    r.mensagem = http != 200 ? QStringLiteral("Resposta HTTP %1 da prefeitura").arg(http)
                             : QStringLiteral("Resposta ilegível da prefeitura: ") + e.reason();
    return;
  }
  const xml::Element raiz = doc->root();
  // A root of another name leaves corpo invalid, so a bare document is refused just as an envelope
  // without Body.
  const xml::Element corpo = raiz.name() == QLatin1String("Envelope") ? raiz.child("Body") : xml::Element();
  if (!corpo.valid()) {
    r.status = RespostaInvalida;
    r.mensagem = http != 200 ? QStringLiteral("Resposta HTTP %1 da prefeitura").arg(http)
                             : QStringLiteral("A resposta da prefeitura não é um envelope SOAP");
    return;
  }
  // Looked at before the HTTP status: a Fault usually comes with HTTP 500, and testing the status
  // first would hide its reason.
  const xml::Element falha = corpo.child("Fault");
  if (falha.valid()) {
    r.status = RespostaInvalida;
    // SOAP 1.1 keeps the reason in faultstring, SOAP 1.2 in Reason/Text. A Fault not in the
    // dialect of the request gives an empty text here and falls back to all the text of the Fault.
    QString razao = soap11 ? falha.child("faultstring").text().trimmed() : falha.child("Reason").child("Text").text().trimmed();
    if (razao.isEmpty()) razao = falha.text().simplified();
    r.mensagem = QStringLiteral("SOAP Fault: ") + razao;
    return;
  }
  if (http != 200) {
    r.status = RespostaInvalida;
    r.mensagem = QStringLiteral("Resposta HTTP %1 da prefeitura").arg(http);
    return;
  }
  const std::vector<xml::Element> filhos = corpo.children();
  if (filhos.empty()) {
    r.status = RespostaInvalida;
    r.mensagem = QStringLiteral("A resposta da prefeitura veio vazia");
    return;
  }
  // A document element of its own, or (in a ...Response wrapper) the
  // document written as text in its only leaf.
  const xml::Element primeiro = filhos.front();
  if (primeiro.name().endsWith(QLatin1String("Response"))) {
    // Goes down while there is exactly one child, so wrappers of any depth are passed. Text that
    // does not begin with "<", or an element with several children, leaves the first element
    // itself as the document.
    xml::Element folha = primeiro;
    while (folha.children().size() == 1) folha = folha.children().front();
    const QString texto = folha.text().trimmed();
    if (folha.children().empty() && texto.startsWith(u'<')) {
      r.documento = texto.toUtf8();
      // Parsed as a check only; the bytes kept are those of the text.
      try {
        (void)xml::Document::read(r.documento);
      } catch (const xml::Refused& e) {
        r.status = RespostaInvalida;
        r.mensagem = QStringLiteral("Resposta ilegível da prefeitura: ") + e.reason();
        r.documento.clear();
      }
      return;
    }
  }
  r.documento = filhos.front().markup();
}

}  // namespace

// The status stays 0 when a document was found; otherwise documento is empty and mensagem says
// why.
Resposta chama(const QString& endereco, const QString& operacao, const QByteArray& documento, const nfe::Certificado& certificado,
               const Configuracao& configuracao) {
  Resposta r;
  QString url = endereco.trimmed();
  const bool soap11 = url.startsWith(QLatin1String(Prefixo11), Qt::CaseInsensitive);
  if (soap11) url = url.mid(int(qstrlen(Prefixo11))).trimmed();
  if (url.isEmpty()) {
    r.status = SemEndereco;
    r.mensagem = QStringLiteral("Sem endereço do serviço da prefeitura");
    return r;
  }
  const QString prefixo = soap11 ? QStringLiteral("soap") : QStringLiteral("soap12");
  const QString acao = QLatin1String(AcaoSoap) + operacao;
  // documento goes in raw, neither escaped nor rewritten, which a signed document needs. An XML
  // declaration inside it would break the envelope, as one may stand only at the very start.
  r.pedido = (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") +
              xml::Builder(prefixo + QStringLiteral(":Envelope"))
                  .attribute(QStringLiteral("xmlns:") + prefixo, QLatin1String(soap11 ? Soap11 : Soap12))
                  .raw(xml::Builder(prefixo + QStringLiteral(":Body")).raw(QString::fromUtf8(documento)).text())
                  .text())
                 .toUtf8();
  // SOAP 1.1 names the action in a header of its own, SOAP 1.2 in a parameter of the content type.
  const QList<QByteArray> cabecalhos =
      soap11 ? QList<QByteArray>{QByteArrayLiteral("Content-Type: text/xml; charset=utf-8"),
                                 QByteArrayLiteral("SOAPAction: \"") + acao.toUtf8() + '"'}
             : QList<QByteArray>{QByteArrayLiteral("Content-Type: application/soap+xml; charset=utf-8; action=\"") +
                                 acao.toUtf8() + '"'};
  const nfe::Postagem p = nfe::postahttps(url, r.pedido, cabecalhos, certificado, configuracao.arquivoca,
                                          configuracao.segundosconexao, configuracao.segundosresposta);
  r.envelope = p.corpo;
  // Tested before falha, so that an oversized reply is told by its size even if a failure code
  // came with it.
  if (p.grandedemais) {
    r.status = RespostaInvalida;
    r.mensagem = QStringLiteral("A resposta da prefeitura passa de %1 bytes").arg(xml::Document::DefaultLimit);
    return r;
  }
  if (p.falha != 0) {
    // Separates a client certificate that could not be used from trouble on the way to the server.
    r.status = p.certificadocliente ? CertificadoFalhou : ConexaoFalhou;
    r.mensagem =
        p.certificadocliente ? QStringLiteral("O certificado do cliente não pôde ser usado: ") + p.erro : motivo(p.falha, p.erro);
    return r;
  }
  const long http = p.http;
  interpreta(r, http, soap11);
  return r;
}

}  // namespace nfse

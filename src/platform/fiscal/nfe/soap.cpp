/*
 * Wraps a request document in a SOAP 1.2 envelope, posts it with the client certificate and sorts
 * the outcome into one RespostaSoap. Control runs from the address check through envelope and POST
 * to the reading of the reply, and the first failure found sets status and mensagem and ends the
 * call. A status still 0 at the end means a result document was extracted, not that the authority
 * approved anything; its verdict is inside resultado.
 */
#include "platform/fiscal/nfe/soap.h"

#include <optional>

#include "platform/fiscal/nfe/certificado.h"
#include "platform/fiscal/nfe/https.h"
#include "platform/fiscal/nfe/transmissao.h"
#include "platform/xml/document.h"

namespace nfe {

namespace {

constexpr char Wsdl[] = "http://www.portalfiscal.inf.br/nfe/wsdl/";

// dados is spliced in as raw bytes, so it must already be well-formed XML without a declaration,
// which is illegal in mid-document.
QByteArray envelopede(const QString& servico, const QByteArray& dados) {
  return QByteArrayLiteral(
             "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope "
             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
             "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><nfeDadosMsg xmlns=\"") +
         Wsdl + servico.toUtf8() + QByteArrayLiteral("\">") + dados +
         QByteArrayLiteral("</nfeDadosMsg></soap12:Body></soap12:Envelope>");
}

// Reads the reply into r: the Fault's reason, the HTTP status, or the
// result document.
void interpreta(RespostaSoap& r, long http) {
  // optional lets the document be built inside the try and still be used after it.
  std::optional<xml::Document> doc;
  try {
    doc.emplace(xml::Document::read(r.envelope));
  } catch (const xml::Refused& e) {
    if (http != 200) {
      r.status = HttpFalhou;
      r.mensagem = textodafalha(HttpFalhou) + QStringLiteral(": HTTP %1").arg(http);
    } else {
      r.status = SemCStat;
      r.mensagem = textodafalha(SemCStat) + QStringLiteral(": ") + e.reason();
    }
    return;
  }
  const xml::Element raiz = doc->root();
  const xml::Element corpo = raiz.name() == QLatin1String("Envelope") ? raiz.child("Body") : xml::Element();
  const xml::Element falha = corpo.child("Fault");
  // Looked for before the HTTP status, because SOAP faults normally arrive with HTTP 500 and would
  // otherwise lose their reason to the generic HTTP message.
  if (falha.valid()) {
    r.status = SoapFault;
    QString razao = falha.child("Reason").child("Text").text().trimmed();
    // SOAP 1.1 faults carry their text in faultstring instead of Reason/Text.
    if (razao.isEmpty()) razao = falha.child("faultstring").text().trimmed();
    r.mensagem = razao.isEmpty() ? textodafalha(SoapFault) : razao;
    return;
  }
  if (http != 200) {
    r.status = HttpFalhou;
    r.mensagem = textodafalha(HttpFalhou) + QStringLiteral(": HTTP %1").arg(http);
    return;
  }
  const std::vector<xml::Element> resultados = corpo.child("nfeResultMsg").children();
  if (!resultados.empty()) r.resultado = resultados.front().markup();
  if (r.resultado.isEmpty()) {
    r.status = SemCStat;
    r.mensagem = textodafalha(SemCStat);
  }
}

}  // namespace

RespostaSoap chamasoap(const QString& endereco, const QString& servico, const QString& operacao, const QByteArray& dados,
                       const Certificado& certificado, const Configuracao& configuracao) {
  RespostaSoap r;
  if (endereco.trimmed().isEmpty()) {
    r.status = SemEndereco;
    r.mensagem = textodafalha(SemEndereco);
    return r;
  }
  r.pedido = envelopede(servico, dados);
  const QByteArray tipo = QByteArrayLiteral("Content-Type: application/soap+xml; charset=utf-8; action=\"") + Wsdl +
                          servico.toUtf8() + '/' + operacao.toUtf8() + '"';
  const Postagem p = postahttps(endereco, r.pedido, {tipo}, certificado, configuracao.arquivoca, configuracao.segundosconexao,
                                configuracao.segundosresposta);
  // Copied before the checks so that failures keep them too; interpreta parses r.envelope.
  r.envelope = p.corpo;
  r.http = p.http;
  // Tested before falha, so an oversized reply gets this message even if falha is also set.
  if (p.grandedemais) {
    r.status = SemCStat;
    r.mensagem = QStringLiteral("A resposta do serviço passa de %1 bytes").arg(xml::Document::DefaultLimit);
    return r;
  }
  if (p.falha != 0) {
    r.status = p.falha;
    r.mensagem = textodafalha(r.status) + QStringLiteral(": ") + p.erro;
    return r;
  }
  interpreta(r, p.http);
  return r;
}

}  // namespace nfe

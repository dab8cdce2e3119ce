#include "platform/fiscal/nfe/soap.h"

#include <curl/curl.h>

#include <mutex>
#include <optional>

#include "platform/fiscal/nfe/certificado.h"
#include "platform/fiscal/nfe/transmissao.h"
#include "platform/xml/document.h"

namespace nfe {

namespace {

constexpr char Wsdl[] = "http://www.portalfiscal.inf.br/nfe/wsdl/";

// The reply as it arrives; a reply larger than the XML reader takes is
// cut off instead of growing without bound.
struct Recepcao {
  QByteArray corpo;
  bool grandedemais = false;
};

size_t aoReceber(char* dados, size_t tamanho, size_t quantos, void* user) {
  auto* r = static_cast<Recepcao*>(user);
  const size_t n = tamanho * quantos;
  if (r->corpo.size() + qsizetype(n) > xml::Document::DefaultLimit) {
    r->grandedemais = true;
    return 0;
  }
  r->corpo.append(dados, qsizetype(n));
  return n;
}

QByteArray envelopede(const QString& servico, const QByteArray& dados) {
  return QByteArrayLiteral(
             "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope "
             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
             "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><nfeDadosMsg xmlns=\"") +
         Wsdl + servico.toUtf8() + QByteArrayLiteral("\">") + dados +
         QByteArrayLiteral("</nfeDadosMsg></soap12:Body></soap12:Envelope>");
}

// The channel failed while the secure session was being set up or was
// refused by the server's TLS layer (a client certificate refused comes
// as an alert on the first read under TLS 1.3).
bool falhadetls(CURLcode r, const QString& erro, bool respondeu) {
  switch (r) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
      return true;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
      return !respondeu && (erro.contains(QLatin1String("alert"), Qt::CaseInsensitive) ||
                            erro.contains(QLatin1String("SSL routines"), Qt::CaseInsensitive));
    default:
      return false;
  }
}

int statusdocurl(CURLcode r, const QString& erro, bool respondeu) {
  if (r == CURLE_OPERATION_TIMEDOUT) return TempoEsgotado;
  if (r == CURLE_PEER_FAILED_VERIFICATION) return ServidorNaoConfiavel;
  if (falhadetls(r, erro, respondeu)) return TlsFalhou;
  return ConexaoFalhou;
}

// Reads the reply into r: the Fault's reason, the HTTP status, or the
// result document.
void interpreta(RespostaSoap& r, long http) {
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
  if (falha.valid()) {
    r.status = SoapFault;
    QString razao = falha.child("Reason").child("Text").text().trimmed();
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
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  r.pedido = envelopede(servico, dados);
  CURL* h = curl_easy_init();
  if (!h) {
    r.status = ConexaoFalhou;
    r.mensagem = QStringLiteral("Sem libcurl");
    return r;
  }
  const QByteArray url = endereco.trimmed().toUtf8();
  const QByteArray tipo = QByteArrayLiteral("Content-Type: application/soap+xml; charset=utf-8; action=\"") + Wsdl +
                          servico.toUtf8() + '/' + operacao.toUtf8() + '"';
  curl_slist* cabecalhos = curl_slist_append(nullptr, tipo.constData());
  // Without it libcurl would wait for a 100 Continue on larger bodies.
  cabecalhos = curl_slist_append(cabecalhos, "Expect:");
  const QByteArray arquivoca = configuracao.arquivoca.toLocal8Bit();
  QByteArray certpem = certificado.certificadopem();
  QByteArray chavepem = certificado.chavepem();
  Recepcao recepcao;
  char errbuf[CURL_ERROR_SIZE] = {0};

  curl_easy_setopt(h, CURLOPT_URL, url.constData());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_POST, 1L);
  curl_easy_setopt(h, CURLOPT_POSTFIELDS, r.pedido.constData());
  curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.pedido.size()));
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, cabecalhos);
  curl_easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!arquivoca.isEmpty()) curl_easy_setopt(h, CURLOPT_CAINFO, arquivoca.constData());
  if (!certpem.isEmpty() && !chavepem.isEmpty()) {
    // From memory, never through a file; the copies are wiped below.
    curl_blob cert{certpem.data(), size_t(certpem.size()), CURL_BLOB_NOCOPY};
    curl_blob chave{chavepem.data(), size_t(chavepem.size()), CURL_BLOB_NOCOPY};
    curl_easy_setopt(h, CURLOPT_SSLCERT_BLOB, &cert);
    curl_easy_setopt(h, CURLOPT_SSLCERTTYPE, "PEM");
    curl_easy_setopt(h, CURLOPT_SSLKEY_BLOB, &chave);
    curl_easy_setopt(h, CURLOPT_SSLKEYTYPE, "PEM");
  }
  // A limit of zero would let libcurl wait for ever: the defaults stand in.
  const Configuracao padrao;
  const long conexao = configuracao.segundosconexao > 0 ? configuracao.segundosconexao : padrao.segundosconexao;
  const long resposta = configuracao.segundosresposta > 0 ? configuracao.segundosresposta : padrao.segundosresposta;
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, conexao);
  curl_easy_setopt(h, CURLOPT_TIMEOUT, resposta);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, aoReceber);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &recepcao);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);

  const CURLcode c = curl_easy_perform(h);
  long http = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &http);
  curl_easy_cleanup(h);
  curl_slist_free_all(cabecalhos);
  chavepem.fill('\0');
  certpem.fill('\0');

  r.envelope = recepcao.corpo;
  if (recepcao.grandedemais) {
    r.status = SemCStat;
    r.mensagem = QStringLiteral("A resposta do serviço passa de %1 bytes").arg(xml::Document::DefaultLimit);
    return r;
  }
  if (c != CURLE_OK) {
    const QString erro = errbuf[0] ? QString::fromUtf8(errbuf) : QString::fromLatin1(curl_easy_strerror(c));
    r.status = statusdocurl(c, erro, http != 0);
    r.mensagem = textodafalha(r.status) + QStringLiteral(": ") + erro;
    return r;
  }
  interpreta(r, http);
  return r;
}

}  // namespace nfe

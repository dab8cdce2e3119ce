/*
 * Carries out one HTTPS request with libcurl, presenting the client certificate from memory, and
 * sorts the outcome into the layer's own failure codes. postahttps and obtemhttps differ only in
 * the method and body they pass to pedido, which sets up a fresh handle, runs it and releases it.
 * The reply is gathered by a callback that enforces a size limit. A transport failure is then
 * classified from libcurl's code, its error text and whether an HTTP status had arrived.
 */
#include "platform/fiscal/nfe/https.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/fiscal/nfe/certificado.h"
#include "platform/fiscal/nfe/transmissao.h"
#include "platform/xml/document.h"

namespace nfe {

namespace {

// The reply as it arrives; a reply larger than the XML reader takes is
// cut off instead of growing without bound.
struct Recepcao {
  QByteArray corpo;
  // Set when the limit stopped the transfer, so that pedido can tell this stop from a failure of
  // the channel.
  bool grandedemais = false;
};

size_t aoReceber(char* dados, size_t tamanho, size_t quantos, void* user) {
  auto* r = static_cast<Recepcao*>(user);
  const size_t n = tamanho * quantos;
  // Tested before appending, so corpo never grows past the limit.
  if (r->corpo.size() + qsizetype(n) > xml::Document::DefaultLimit) {
    r->grandedemais = true;
    // Returning fewer bytes than were offered makes libcurl abort the transfer with a write error.
    return 0;
  }
  r->corpo.append(dados, qsizetype(n));
  return n;
}

// Codes that point at the client's own certificate, key or crypto engine; they also set
// certificadocliente in the result.
bool docertificadocliente(CURLcode r) {
  switch (r) {
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
      return true;
    default:
      return false;
  }
}

// The channel failed while the secure session was being set up or was
// refused by the server's TLS layer (a client certificate refused comes
// as an alert on the first read under TLS 1.3).
bool falhadetls(CURLcode r, const QString& erro, bool respondeu) {
  if (docertificadocliente(r)) return true;
  switch (r) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CIPHER:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return true;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
      // Send and receive errors are ambiguous, so they count as TLS only when no HTTP status came
      // and the text speaks of TLS; a connection dropped halfway through a reply remains
      // ConexaoFalhou.
      return !respondeu && (erro.contains(QLatin1String("alert"), Qt::CaseInsensitive) ||
                            erro.contains(QLatin1String("SSL routines"), Qt::CaseInsensitive));
    default:
      return false;
  }
}

int falhadocurl(CURLcode r, const QString& erro, bool respondeu) {
  if (r == CURLE_OPERATION_TIMEDOUT) return TempoEsgotado;
  // This code is not in falhadetls's list; without this test an unverified server would be
  // reported as ConexaoFalhou.
  if (r == CURLE_PEER_FAILED_VERIFICATION) return ServidorNaoConfiavel;
  if (falhadetls(r, erro, respondeu)) return TlsFalhou;
  return ConexaoFalhou;
}

// One request: a POST of corpo, or a GET when post is false.
Postagem pedido(bool post, const QString& url, const QByteArray& corpo, const QList<QByteArray>& cabecalhos,
                const Certificado& certificado, const QString& arquivoca, int segundosconexao, int segundosresposta) {
  Postagem p;
  static std::once_flag once;
  // The global setup must run once before handles are used, even when the first requests come from
  // several threads.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* h = curl_easy_init();
  if (!h) {
    p.falha = ConexaoFalhou;
    p.erro = QStringLiteral("Sem libcurl");
    return p;
  }
  const QByteArray endereco = url.trimmed().toUtf8();
  curl_slist* lista = nullptr;
  // curl_slist_append copies the text, but the list itself must live until the transfer ends.
  for (const QByteArray& c : cabecalhos) lista = curl_slist_append(lista, c.constData());
  // Without it libcurl would wait for a 100 Continue on larger bodies.
  lista = curl_slist_append(lista, "Expect:");
  const QByteArray ca = arquivoca.toLocal8Bit();
  QByteArray certpem = certificado.certificadopem();
  QByteArray chavepem = certificado.chavepem();
  Recepcao recepcao;
  // Starts empty, so that an empty buffer after the transfer means libcurl wrote no message.
  char errbuf[CURL_ERROR_SIZE] = {0};

  curl_easy_setopt(h, CURLOPT_URL, endereco.constData());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
  // A redirect is not followed: its 3xx status comes back to the caller as the reply.
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals for its timeouts, which would be unsuitable in a program with
  // threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  if (post) {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    // libcurl keeps only the pointer, so corpo must stay alive and unchanged until the transfer is
    // over. The explicit size lets it hold zero bytes.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, corpo.constData());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo.size()));
  } else {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, lista);
  // This sets the lowest version accepted, so TLS 1.3 can still be negotiated.
  curl_easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 demands that the server's certificate match the host name in the URL.
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  // With no file given, libcurl's default authorities remain in force.
  if (!ca.isEmpty()) curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
  // From memory, never through a file; the copies are wiped below.
  curl_blob cert{certpem.data(), size_t(certpem.size()), CURL_BLOB_NOCOPY};
  // NOCOPY makes libcurl read these buffers in place, so they must not be changed or freed while
  // the handle exists.
  curl_blob chave{chavepem.data(), size_t(chavepem.size()), CURL_BLOB_NOCOPY};
  // A certificate that is not open yields empty PEMs, and the request then goes without a client
  // certificate.
  if (!certpem.isEmpty() && !chavepem.isEmpty()) {
    curl_easy_setopt(h, CURLOPT_SSLCERT_BLOB, &cert);
    curl_easy_setopt(h, CURLOPT_SSLCERTTYPE, "PEM");
    curl_easy_setopt(h, CURLOPT_SSLKEY_BLOB, &chave);
    curl_easy_setopt(h, CURLOPT_SSLKEYTYPE, "PEM");
  }
  // A limit of zero would let libcurl wait for ever: the defaults stand in.
  const Configuracao padrao;
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(segundosconexao > 0 ? segundosconexao : padrao.segundosconexao));
  // This limit covers the whole transfer, connection included, and not just the wait after
  // sending.
  curl_easy_setopt(h, CURLOPT_TIMEOUT, long(segundosresposta > 0 ? segundosresposta : padrao.segundosresposta));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, aoReceber);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &recepcao);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);

  const CURLcode c = curl_easy_perform(h);
  // Read before the handle is released; it stays 0 when no HTTP reply arrived.
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &p.http);
  // The handle goes first because it still refers to the header list and to the PEM buffers wiped
  // below.
  curl_easy_cleanup(h);
  curl_slist_free_all(lista);
  chavepem.fill('\0');
  certpem.fill('\0');

  p.corpo = recepcao.corpo;
  p.grandedemais = recepcao.grandedemais;
  // An HTTP error status is not a failure here: a 500 with its body ends in CURLE_OK, and the
  // caller judges p.http. An oversized reply is marked only by grandedemais.
  if (c != CURLE_OK && !p.grandedemais) {
    // The buffer usually holds more detail than the general text for the code, and falhadocurl
    // searches that detail for signs of TLS.
    p.erro = errbuf[0] ? QString::fromUtf8(errbuf) : QString::fromLatin1(curl_easy_strerror(c));
    p.falha = falhadocurl(c, p.erro, p.http != 0);
    p.certificadocliente = docertificadocliente(c);
  }
  return p;
}

}  // namespace

Postagem postahttps(const QString& url, const QByteArray& corpo, const QList<QByteArray>& cabecalhos,
                    const Certificado& certificado, const QString& arquivoca, int segundosconexao, int segundosresposta) {
  return pedido(true, url, corpo, cabecalhos, certificado, arquivoca, segundosconexao, segundosresposta);
}

Postagem obtemhttps(const QString& url, const QList<QByteArray>& cabecalhos, const Certificado& certificado,
                    const QString& arquivoca, int segundosconexao, int segundosresposta) {
  // The empty body is never sent, since pedido reads corpo only for a POST.
  return pedido(false, url, {}, cabecalhos, certificado, arquivoca, segundosconexao, segundosresposta);
}

}  // namespace nfe

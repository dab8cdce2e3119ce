#include "platform/fiscal/nfse/transporte.h"

#include <curl/curl.h>

#include <mutex>
#include <optional>

#include "platform/fiscal/nfe/certificado.h"
#include "platform/fiscal/nfse/servico.h"
#include "platform/xml/document.h"
#include "platform/xml/writer.h"

namespace nfse {

namespace {

constexpr char Soap12[] = "http://www.w3.org/2003/05/soap-envelope";
constexpr char Soap11[] = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr char Prefixo11[] = "soap11:";

// A reply larger than the XML reader takes is cut off instead of growing
// without bound.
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

// A failure on the secure channel (a client certificate refused comes as
// an alert on the first read under TLS 1.3), or a certificate problem of
// ours.
bool falhadetls(CURLcode r, const QString& erro, bool respondeu) {
  switch (r) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CIPHER:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_PEER_FAILED_VERIFICATION:
      return true;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
      return !respondeu && (erro.contains(QLatin1String("alert"), Qt::CaseInsensitive) ||
                            erro.contains(QLatin1String("SSL routines"), Qt::CaseInsensitive));
    default:
      return false;
  }
}

QString motivo(CURLcode r, const QString& erro, bool respondeu) {
  if (r == CURLE_OPERATION_TIMEDOUT) return QStringLiteral("Tempo esgotado sem resposta da prefeitura: ") + erro;
  if (r == CURLE_PEER_FAILED_VERIFICATION) return QStringLiteral("O certificado do servidor não é confiável: ") + erro;
  if (falhadetls(r, erro, respondeu)) return QStringLiteral("Falha no canal seguro: ") + erro;
  return QStringLiteral("Falha na conexão: ") + erro;
}

int statusdocurl(CURLcode r) {
  switch (r) {
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
      return CertificadoFalhou;
    default:
      return ConexaoFalhou;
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
  std::optional<xml::Document> doc;
  try {
    doc.emplace(xml::Document::read(r.envelope));
  } catch (const xml::Refused& e) {
    r.status = RespostaInvalida;
    r.mensagem = http != 200 ? QStringLiteral("Resposta HTTP %1 da prefeitura").arg(http)
                             : QStringLiteral("Resposta ilegível da prefeitura: ") + e.reason();
    return;
  }
  const xml::Element raiz = doc->root();
  const xml::Element corpo = raiz.name() == QLatin1String("Envelope") ? raiz.child("Body") : xml::Element();
  if (!corpo.valid()) {
    r.status = RespostaInvalida;
    r.mensagem = http != 200 ? QStringLiteral("Resposta HTTP %1 da prefeitura").arg(http)
                             : QStringLiteral("A resposta da prefeitura não é um envelope SOAP");
    return;
  }
  const xml::Element falha = corpo.child("Fault");
  if (falha.valid()) {
    r.status = RespostaInvalida;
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
    xml::Element folha = primeiro;
    while (folha.children().size() == 1) folha = folha.children().front();
    const QString texto = folha.text().trimmed();
    if (folha.children().empty() && texto.startsWith(u'<')) {
      r.documento = texto.toUtf8();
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
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  const QString prefixo = soap11 ? QStringLiteral("soap") : QStringLiteral("soap12");
  const QString acao = QLatin1String(AcaoSoap) + operacao;
  r.pedido = (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") +
              xml::Builder(prefixo + QStringLiteral(":Envelope"))
                  .attribute(QStringLiteral("xmlns:") + prefixo, QLatin1String(soap11 ? Soap11 : Soap12))
                  .raw(xml::Builder(prefixo + QStringLiteral(":Body")).raw(QString::fromUtf8(documento)).text())
                  .text())
                 .toUtf8();

  CURL* h = curl_easy_init();
  if (!h) {
    r.status = ConexaoFalhou;
    r.mensagem = QStringLiteral("Sem libcurl");
    return r;
  }
  const QByteArray urlbytes = url.toUtf8();
  curl_slist* cabecalhos = nullptr;
  if (soap11) {
    cabecalhos = curl_slist_append(cabecalhos, "Content-Type: text/xml; charset=utf-8");
    cabecalhos = curl_slist_append(cabecalhos, (QByteArrayLiteral("SOAPAction: \"") + acao.toUtf8() + '"').constData());
  } else {
    cabecalhos = curl_slist_append(
        cabecalhos,
        (QByteArrayLiteral("Content-Type: application/soap+xml; charset=utf-8; action=\"") + acao.toUtf8() + '"').constData());
  }
  // Without it libcurl would wait for a 100 Continue on larger bodies.
  cabecalhos = curl_slist_append(cabecalhos, "Expect:");
  const QByteArray arquivoca = configuracao.arquivoca.toLocal8Bit();
  QByteArray certpem = certificado.certificadopem();
  QByteArray chavepem = certificado.chavepem();
  Recepcao recepcao;
  char errbuf[CURL_ERROR_SIZE] = {0};

  curl_easy_setopt(h, CURLOPT_URL, urlbytes.constData());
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
  // From memory, never through a file; the copies are wiped below.
  curl_blob cert{certpem.data(), size_t(certpem.size()), CURL_BLOB_NOCOPY};
  curl_blob chave{chavepem.data(), size_t(chavepem.size()), CURL_BLOB_NOCOPY};
  if (!certpem.isEmpty() && !chavepem.isEmpty()) {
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
    r.status = RespostaInvalida;
    r.mensagem = QStringLiteral("A resposta da prefeitura passa de %1 bytes").arg(xml::Document::DefaultLimit);
    return r;
  }
  if (c != CURLE_OK) {
    const QString erro = errbuf[0] ? QString::fromUtf8(errbuf) : QString::fromLatin1(curl_easy_strerror(c));
    r.status = statusdocurl(c);
    r.mensagem = r.status == CertificadoFalhou ? QStringLiteral("O certificado do cliente não pôde ser usado: ") + erro
                                               : motivo(c, erro, http != 0);
    return r;
  }
  interpreta(r, http, soap11);
  return r;
}

}  // namespace nfse

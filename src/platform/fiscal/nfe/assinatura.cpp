/*
 * Signs one element of an XML document with an enveloped XML signature, and checks such a
 * signature along with the certificate behind it. Both paths parse the document, find the element
 * by name, enter its Id in the document's table of ids so that "#Id" resolves, and leave the
 * cryptography to xmlsec over OpenSSL. Signing returns the new XML or a status with a message;
 * checking returns an empty text on success and the reason otherwise. Checking ends in cadeia,
 * which tests the signer's certificate against root certificates read from disk. Both start with
 * iniciado, and both take the details of a failure from a text kept per thread, cleared before
 * xmlsec runs.
 */
#include "platform/fiscal/nfe/assinatura.h"

#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlsave.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>
#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <mutex>
#include <optional>

#include "platform/fiscal/nfe/certificado_dados.h"
#include "platform/fiscal/nfe/transmissao.h"
#include "platform/xml/document.h"

namespace nfe {

namespace {

// Compared along with the local name, so that an element called Signature from another namespace
// is not taken for an XML signature.
constexpr const char* DsigNs = "http://www.w3.org/2000/09/xmldsig#";

// The last error xmlsec reported on this thread, for the message; nothing
// goes to the standard error.
thread_local QString ultimoerro;

// xmlsec calls this for each error it reports, and each call replaces the text before it. The
// pointers may be null, and simplified() closes the gaps that empty parts leave.
void guardaerro(const char* /*arquivo*/, int /*linha*/, const char* funcao, const char* objeto, const char* assunto,
                int /*razao*/, const char* msg) {
  ultimoerro = QStringLiteral("%1 %2 %3: %4")
                   .arg(QString::fromUtf8(funcao ? funcao : ""), QString::fromUtf8(objeto ? objeto : ""),
                        QString::fromUtf8(assunto ? assunto : ""), QString::fromUtf8(msg ? msg : ""))
                   .simplified();
}

// xmlsec over OpenSSL, started once for the process. Base64 without line
// breaks and templates without line feeds: the authorities refuse
// formatting characters in the message.
bool iniciado() {
  static std::once_flag uma;
  static bool pronto = false;
  // Threads arriving together wait here until the first one finishes. A step that fails leaves
  // pronto false for the life of the process, as the start is not tried again.
  std::call_once(uma, [] {
    if (xmlSecInit() < 0) return;
    xmlSecErrorsSetCallback(guardaerro);
    // 1 means that the xmlsec library loaded is compatible with the headers this was built with.
    if (xmlSecCheckVersion() != 1) return;
    if (xmlSecCryptoAppInit(nullptr) < 0) return;
    if (xmlSecCryptoInit() < 0) return;
    // The writer of X509Certificate wants a line size: one longer than any
    // value ever written.
    xmlSecBase64SetDefaultLineSize(1 << 20);
    xmlSecSetDefaultLineFeed(BAD_CAST "");
    pronto = true;
  });
  return pronto;
}

// libxml2 keeps the prefix out of the name, so "ds:Signature" matches "Signature" too. The
// namespace is left to callers that care about it.
bool nomeigual(const xmlNode* n, const char* nome) { return n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome); }

// Searches n, its descendants and its following siblings in document order, testing a node before
// its children. A null n gives null, which covers a document without a root.
xmlNode* primeiro(xmlNode* n, const char* nome) {
  for (; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (nomeigual(n, nome)) return n;
    if (xmlNode* achado = primeiro(n->children, nome)) return achado;
  }
  return nullptr;
}

// Whitespace-only text left in the signature's tree.
void tirabrancos(xmlNode* n) {
  for (xmlNode* c = n->children; c;) {
    // Taken before c may be freed, as its link goes with it.
    xmlNode* proximo = c->next;
    if (c->type == XML_TEXT_NODE && xmlIsBlankNode(c)) {
      xmlUnlinkNode(c);
      xmlFreeNode(c);
    } else if (c->type == XML_ELEMENT_NODE) {
      tirabrancos(c);
    }
    c = proximo;
  }
}

Assinado falha(int status, const QString& mensagem) {
  Assinado a;
  a.status = status;
  a.mensagem = mensagem;
  return a;
}

// Holds a key while it is being built, so that each early return of chavede destroys it.
struct Chave {
  xmlSecKeyPtr k = nullptr;
  ~Chave() {
    if (k) xmlSecKeyDestroy(k);
  }
};

// The signing key with the signer's certificate alone as its X.509 data.
xmlSecKeyPtr chavede(const Certificado::Dados& d) {
  Chave chave;
  chave.k = xmlSecKeyCreate();
  if (!chave.k) return nullptr;
  // Adopting takes over one reference to the key. The count goes up first so that the certificate
  // object keeps its own, and the extra one is given back by hand if the adoption fails.
  if (EVP_PKEY_up_ref(d.chave) != 1) return nullptr;
  xmlSecKeyDataPtr valor = xmlSecOpenSSLEvpKeyAdopt(d.chave);
  if (!valor) {
    EVP_PKEY_free(d.chave);
    return nullptr;
  }
  // On success the key owns valor, so it is destroyed here only on failure.
  if (xmlSecKeySetValue(chave.k, valor) < 0) {
    xmlSecKeyDataDestroy(valor);
    return nullptr;
  }
  xmlSecKeyDataPtr x509 = xmlSecKeyEnsureData(chave.k, xmlSecOpenSSLKeyDataX509Id);
  if (!x509) return nullptr;
  // The same exchange of references as with the private key: one more for xmlsec to take, released
  // if it doesn't.
  if (X509_up_ref(d.certificado) != 1) return nullptr;
  X509* c = d.certificado;
  if (xmlSecOpenSSLKeyDataX509AdoptCert(x509, c) < 0) {
    X509_free(c);
    return nullptr;
  }
  xmlSecKeyPtr r = chave.k;
  // Emptied so that the destructor leaves the key alone; it now belongs to the caller.
  chave.k = nullptr;
  return r;
}

// Destroying the context also destroys the signKey set in it, so that key is not freed separately.
struct Contexto {
  xmlSecDSigCtxPtr c = nullptr;
  ~Contexto() {
    if (c) xmlSecDSigCtxDestroy(c);
  }
};

// The certificates of a file: every PEM block in it, or the file as one DER.
QList<X509*> certificadosde(const QString& arquivo) {
  QList<X509*> lista;
  QFile f(arquivo);
  // A file that can't be opened, or is larger than 4 MiB, counts as holding no certificates.
  if (!f.open(QIODevice::ReadOnly) || f.size() > 4 * 1024 * 1024) return lista;
  const QByteArray dados = f.readAll();
  // The BIO reads dados in place without copying it, so dados must outlive it. The certificates
  // returned are the caller's to free.
  BIO* bio = BIO_new_mem_buf(dados.constData(), int(dados.size()));
  if (!bio) return lista;
  while (X509* c = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) lista << c;
  BIO_free(bio);
  if (lista.isEmpty()) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(dados.constData());
    if (X509* c = d2i_X509(nullptr, &p, long(dados.size()))) lista << c;
  }
  return lista;
}

// The files of the roots: each entry a folder (its .pem, .crt and .cer,
// in name order) or a file.
QStringList arquivosderaizes(const QStringList& raizes) {
  QStringList arquivos;
  for (const QString& r : raizes) {
    // Empty entries and paths that don't exist are passed over. The name filter applies only
    // inside a folder: a file given directly is taken whatever its extension.
    if (r.isEmpty()) continue;
    const QFileInfo i(r);
    if (i.isDir()) {
      for (const QFileInfo& a : QDir(r).entryInfoList({QStringLiteral("*.pem"), QStringLiteral("*.crt"), QStringLiteral("*.cer")},
                                                      QDir::Files, QDir::Name))
        arquivos << a.absoluteFilePath();
    } else if (i.isFile()) {
      arquivos << i.absoluteFilePath();
    }
  }
  return arquivos;
}

QString nomede(X509* c) {
  char nome[512] = {};
  // Writes the subject on one line, as in "/C=BR/CN=...", cut to fit the buffer.
  X509_NAME_oneline(X509_get_subject_name(c), nome, sizeof nome);
  return QString::fromUtf8(nome);
}

// Why the signer's certificate does not chain to one of the roots; empty
// when it does. junto: the other certificates the signature carries.
QString cadeia(X509* assinante, const QList<X509*>& junto, const QStringList& raizes, const QDateTime& momento) {
  // Frees everything on each way out, including a partial creation. The stack is freed without its
  // certificates: those read from disk belong to lidos, and those in junto belong to the
  // signature's key data. The store holds references of its own.
  struct Recursos {
    X509_STORE* loja = X509_STORE_new();
    STACK_OF(X509) * intermediarias = sk_X509_new_null();
    X509_STORE_CTX* ctx = X509_STORE_CTX_new();
    QList<X509*> lidos;
    ~Recursos() {
      if (ctx) X509_STORE_CTX_free(ctx);
      if (intermediarias) sk_X509_free(intermediarias);
      if (loja) X509_STORE_free(loja);
      for (X509* c : lidos) X509_free(c);
    }
  } r;
  if (!r.loja || !r.intermediarias || !r.ctx) return QStringLiteral("a biblioteca de certificados falhou");
  int contadas = 0;
  for (const QString& arquivo : arquivosderaizes(raizes)) {
    for (X509* c : certificadosde(arquivo)) {
      r.lidos << c;
      // A certificate that issued itself becomes a trust anchor. Any other found among the roots
      // only helps to build the path and can't end it.
      if (X509_check_issued(c, c) == X509_V_OK) {
        if (X509_STORE_add_cert(r.loja, c) == 1) ++contadas;
      } else {
        sk_X509_push(r.intermediarias, c);
      }
    }
  }
  // Told apart here, so that a wrong folder isn't reported as a fault of the signer's certificate.
  if (contadas == 0)
    return QStringLiteral("nenhuma AC raiz confiável foi encontrada em %1").arg(raizes.join(QStringLiteral(", ")));
  // What the signature carries enters only as intermediates: a root sent along with the document
  // doesn't become trusted by being there.
  for (X509* c : junto) sk_X509_push(r.intermediarias, c);
  if (X509_STORE_CTX_init(r.ctx, r.loja, assinante, r.intermediarias) != 1)
    return QStringLiteral("a biblioteca de certificados falhou");
  X509_VERIFY_PARAM* p = X509_STORE_CTX_get0_param(r.ctx);
  // With a moment, validity is judged at that time, so a certificate that has expired since still
  // passes for a document signed while it was valid. Without one, the validity dates are not
  // checked at all.
  if (momento.isValid())
    X509_VERIFY_PARAM_set_time(p, time_t(momento.toSecsSinceEpoch()));
  else
    X509_VERIFY_PARAM_set_flags(p, X509_V_FLAG_NO_CHECK_TIME);
  // Only 1 means verified; zero and negative results both go on to the messages.
  if (X509_verify_cert(r.ctx) == 1) return {};
  const int erro = X509_STORE_CTX_get_error(r.ctx);
  // The signer's own certificate is self-signed and not among the roots, which gets a plainer
  // message than the library's.
  if (erro == X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT)
    return QStringLiteral("o certificado de quem assinou (%1) é autoassinado, não de uma AC raiz confiável")
        .arg(nomede(assinante));
  return QStringLiteral("o certificado de quem assinou (%1) não vem de uma AC raiz confiável: %2")
      .arg(nomede(assinante), QString::fromUtf8(X509_verify_cert_error_string(erro)));
}

QByteArray serializa(xmlDoc* doc) {
  xmlBufferPtr buffer = xmlBufferCreate();
  if (!buffer) return {};
  // No formatting option is given: indentation added after signing would change the content the
  // digest covers.
  xmlSaveCtxtPtr s = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_NO_DECL);
  if (!s) {
    xmlBufferFree(buffer);
    return {};
  }
  xmlSaveDoc(s, doc);
  // Closing flushes what is still pending, so the buffer is read only after it.
  xmlSaveClose(s);
  QByteArray r(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
  xmlBufferFree(buffer);
  while (r.endsWith('\n')) r.chop(1);
  return r;
}

}  // namespace

Assinado assina(const QByteArray& xml, const char* elemento, const Certificado& certificado) {
  if (!certificado.aberto() || !certificado.dados())
    return falha(AssinaturaFalhou, QStringLiteral("%1: o certificado não está aberto").arg(textodafalha(AssinaturaFalhou)));
  if (!iniciado())
    return falha(AssinaturaFalhou,
                 QStringLiteral("%1: a biblioteca de assinatura não iniciou").arg(textodafalha(AssinaturaFalhou)));

  // Optional so that the document can be built inside the try and still live after it.
  std::optional<xml::Document> lido;
  try {
    lido.emplace(xml::Document::read(xml));
  } catch (const xml::Refused& e) {
    return falha(XmlMalFormado, QStringLiteral("%1: %2").arg(textodafalha(XmlMalFormado), e.reason()));
  } catch (const std::exception& e) {
    return falha(XmlMalFormado, QStringLiteral("%1: %2").arg(textodafalha(XmlMalFormado), QString::fromUtf8(e.what())));
  }
  // The tree still belongs to lido; every node pointer below is good only while lido exists.
  xmlDoc* doc = lido->raw();

  xmlNode* alvo = primeiro(xmlDocGetRootElement(doc), elemento);
  if (!alvo)
    return falha(
        XmlMalFormado,
        QStringLiteral("%1: o documento não tem o elemento %2").arg(textodafalha(XmlMalFormado), QString::fromUtf8(elemento)));
  // The signature is added beside the element, as the last child of its parent, so the root itself
  // can't be signed.
  xmlNode* pai = alvo->parent;
  if (!pai || pai->type != XML_ELEMENT_NODE)
    return falha(XmlMalFormado, QStringLiteral("%1: o elemento %2 não está dentro de outro")
                                    .arg(textodafalha(XmlMalFormado), QString::fromUtf8(elemento)));
  xmlAttr* atributo = xmlHasProp(alvo, BAD_CAST "Id");
  xmlChar* id = atributo ? xmlNodeGetContent(reinterpret_cast<xmlNode*>(atributo)) : nullptr;
  // Copied before xmlFree. Without the attribute id stays null, and the empty value is refused
  // below.
  const QByteArray valorid = id ? QByteArray(reinterpret_cast<const char*>(id)) : QByteArray();
  xmlFree(id);
  if (valorid.isEmpty())
    return falha(XmlMalFormado,
                 QStringLiteral("%1: o elemento %2 não tem Id").arg(textodafalha(XmlMalFormado), QString::fromUtf8(elemento)));

  // A signature made before is replaced by this one.
  for (xmlNode* c = pai->children; c;) {
    xmlNode* proximo = c->next;
    if (nomeigual(c, "Signature") && c->ns && xmlStrEqual(c->ns->href, BAD_CAST DsigNs)) {
      xmlUnlinkNode(c);
      xmlFreeNode(c);
    }
    c = proximo;
  }

  // The reference "#Id" resolves through the document's table of ids.
  if (!xmlGetID(doc, BAD_CAST valorid.constData()) && !xmlAddID(nullptr, doc, BAD_CAST valorid.constData(), atributo))
    return falha(AssinaturaFalhou,
                 QStringLiteral("%1: Id %2 repetido").arg(textodafalha(AssinaturaFalhou), QString::fromUtf8(valorid)));

  xmlNode* assinatura = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
  if (!assinatura) return falha(AssinaturaFalhou, textodafalha(AssinaturaFalhou));
  // From here the document owns the signature node and frees it with the rest of the tree.
  xmlAddChild(pai, assinatura);
  // An Id of "A1" gives the reference "#A1".
  const QByteArray uri = "#" + valorid;
  xmlNode* referencia =
      xmlSecTmplSignatureAddReference(assinatura, xmlSecTransformSha1Id, nullptr, BAD_CAST uri.constData(), nullptr);
  xmlNode* infochave = xmlSecTmplSignatureEnsureKeyInfo(assinatura, nullptr);
  xmlNode* x509 = infochave ? xmlSecTmplKeyInfoAddX509Data(infochave) : nullptr;
  // The transforms run in the order added: the signature is left out first, then the element is
  // canonicalised. The certificate node is an empty place that signing fills in.
  if (!referencia || !xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformEnvelopedId) ||
      !xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformInclC14NId) || !x509 || !xmlSecTmplX509DataAddCertificate(x509))
    return falha(AssinaturaFalhou, textodafalha(AssinaturaFalhou));
  // Must come before signing: the whitespace inside SignedInfo is part of what is signed, and
  // removing it later would invalidate the signature.
  tirabrancos(assinatura);

  Contexto contexto;
  contexto.c = xmlSecDSigCtxCreate(nullptr);
  if (!contexto.c) return falha(AssinaturaFalhou, textodafalha(AssinaturaFalhou));
  // References may point only into this document; xmlsec refuses to fetch a file or a network
  // address.
  contexto.c->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
  contexto.c->signKey = chavede(*certificado.dados());
  // Drops what an earlier call on this thread left, so that the message speaks of this signing.
  ultimoerro.clear();
  // The call can return without error and still not have signed, so the status is tested as well.
  if (!contexto.c->signKey || xmlSecDSigCtxSign(contexto.c, assinatura) < 0 || contexto.c->status != xmlSecDSigStatusSucceeded)
    return falha(AssinaturaFalhou, ultimoerro.isEmpty()
                                       ? textodafalha(AssinaturaFalhou)
                                       : QStringLiteral("%1: %2").arg(textodafalha(AssinaturaFalhou), ultimoerro));

  Assinado a;
  // Written only now, as signing fills the digest, the signature value and the certificate into
  // the tree.
  a.xml = serializa(doc);
  if (a.xml.isEmpty()) return falha(AssinaturaFalhou, textodafalha(AssinaturaFalhou));
  return a;
}

QString verificaassinatura(const QByteArray& xml, const char* elemento, const QStringList& raizes, const QDateTime& momento) {
  const QString nome = QString::fromUtf8(elemento);
  if (!iniciado()) return QStringLiteral("a biblioteca de assinatura não iniciou");
  std::optional<xml::Document> lido;
  try {
    lido.emplace(xml::Document::read(xml));
  } catch (const xml::Refused& e) {
    return e.reason();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  xmlDoc* doc = lido->raw();
  xmlNode* alvo = primeiro(xmlDocGetRootElement(doc), elemento);
  if (!alvo || !alvo->parent || alvo->parent->type != XML_ELEMENT_NODE)
    return QStringLiteral("o documento não tem o elemento %1").arg(nome);
  xmlAttr* atributo = xmlHasProp(alvo, BAD_CAST "Id");
  xmlChar* id = atributo ? xmlNodeGetContent(reinterpret_cast<xmlNode*>(atributo)) : nullptr;
  const QByteArray valorid = id ? QByteArray(reinterpret_cast<const char*>(id)) : QByteArray();
  xmlFree(id);
  if (valorid.isEmpty()) return QStringLiteral("o elemento %1 não tem Id").arg(nome);
  // The Id has to be in the table before the verification below, or "#Id" would lead nowhere.
  if (xmlGetID(doc, BAD_CAST valorid.constData()) || !xmlAddID(nullptr, doc, BAD_CAST valorid.constData(), atributo))
    return QStringLiteral("o Id %1 se repete no documento").arg(QString::fromUtf8(valorid));

  xmlNode* assinatura = nullptr;
  // Looks only among the element's siblings, the place where assina puts it; with several, the
  // last one is used.
  for (xmlNode* c = alvo->parent->children; c; c = c->next)
    if (nomeigual(c, "Signature") && c->ns && xmlStrEqual(c->ns->href, BAD_CAST DsigNs)) assinatura = c;
  if (!assinatura) return QStringLiteral("sem assinatura");
  // One reference, to this element: a signature over something else
  // proves nothing of it.
  int referencias = 0;
  bool aoelemento = false;
  for (xmlNode* info = assinatura->children; info; info = info->next) {
    if (!nomeigual(info, "SignedInfo")) continue;
    for (xmlNode* r = info->children; r; r = r->next) {
      if (!nomeigual(r, "Reference")) continue;
      ++referencias;
      xmlChar* uri = xmlGetProp(r, BAD_CAST "URI");
      // aoelemento keeps the answer of the last reference read, which is why the count must be
      // exactly one for it to mean anything.
      aoelemento = uri && QByteArray(reinterpret_cast<const char*>(uri)) == "#" + valorid;
      xmlFree(uri);
    }
  }
  if (referencias != 1 || !aoelemento) return QStringLiteral("a assinatura não se refere ao elemento %1").arg(nome);

  // Declared before the context, which uses it, and so destroyed after it.
  struct Gerente {
    xmlSecKeysMngrPtr g = xmlSecKeysMngrCreate();
    ~Gerente() {
      if (g) xmlSecKeysMngrDestroy(g);
    }
  } gerente;
  if (!gerente.g || xmlSecCryptoAppDefaultKeysMngrInit(gerente.g) < 0) return QStringLiteral("a biblioteca de assinatura falhou");
  Contexto contexto;
  contexto.c = xmlSecDSigCtxCreate(gerente.g);
  if (!contexto.c) return QStringLiteral("a biblioteca de assinatura falhou");
  contexto.c->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
  // xmlsec is told not to judge the certificates: this manager is given no roots, so its own check
  // would refuse the signer. cadeia judges them at the end, against raizes.
  contexto.c->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;
  ultimoerro.clear();
  // A negative result means that the signature couldn't be processed. One that was processed but
  // doesn't match shows in the status instead.
  if (xmlSecDSigCtxVerify(contexto.c, assinatura) < 0)
    return ultimoerro.isEmpty() ? QStringLiteral("a assinatura não pôde ser lida") : ultimoerro;
  if (contexto.c->status != xmlSecDSigStatusSucceeded) return QStringLiteral("a assinatura não confere com o documento");
  // The signature holds under the key it carries: whose key that is.
  xmlSecKeyDataPtr x509 = contexto.c->signKey ? xmlSecKeyGetData(contexto.c->signKey, xmlSecOpenSSLKeyDataX509Id) : nullptr;
  // Borrowed from the key data, which lives as long as contexto; neither this nor the certificates
  // in junto are freed here.
  X509* assinante = x509 ? xmlSecOpenSSLKeyDataX509GetKeyCert(x509) : nullptr;
  if (!assinante) return QStringLiteral("a assinatura não traz o certificado de quem assinou");
  QList<X509*> junto;
  // The signer's certificate is left out by comparing pointers, as cadeia receives it on its own.
  for (xmlSecSize i = 0; i < xmlSecOpenSSLKeyDataX509GetCertsSize(x509); ++i)
    if (X509* c = xmlSecOpenSSLKeyDataX509GetCert(x509, i); c && c != assinante) junto << c;
  // The mathematics held under the key that came with the document, which alone doesn't tell whose
  // key it is; the chain to a root decides the result.
  return cadeia(assinante, junto, raizes, momento);
}

}  // namespace nfe

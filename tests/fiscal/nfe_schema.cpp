/*
 * Prepares an NF-e document for schema validation in tests, signing it first when it carries no
 * signature. validanfe parses the text, checks the root element, and either keeps the given bytes
 * or appends a signature template that the xmlsec1 program fills in; the result goes to
 * validacontra. The key and certificate are made on the first signing and shared by later ones in
 * the same process. An unsuitable document is refused with false and a reason, while a signing
 * failure also fails the running test.
 */
#include "nfe_schema.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>
#include <libxml/xmlversion.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "platform/fiscal/esquema_nfe.h"

namespace testnfe {
namespace {

constexpr const char* nsnfe = "http://www.portalfiscal.inf.br/nfe";
constexpr const char* nsdsig = "http://www.w3.org/2000/09/xmldsig#";
constexpr const char* c14n = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";

// Documents are read without network, DTD loading or entity substitution,
// their errors kept for the caller rather than printed; the schema's
// includes are local files, read with the network refused as well.
constexpr int opcoesleitura = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

using Documento = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// libxml2 ends its messages with a newline, hence the trim. A line of 0 means none is known, so
// only a positive one is shown, as in "linha 12: ...".
QString mensagem(const xmlError* e) {
  const QString texto = QString::fromUtf8(e->message ? e->message : "(sem mensagem)").trimmed();
  return e->line > 0 ? QStringLiteral("linha %1: %2").arg(e->line).arg(texto) : texto;
}

using SemRede = esquema_detalhe::SemRede;

// Reads a document; null with the reason in *erro when it is not well-formed.
Documento le(const QByteArray& xml, QString* erro) {
  SemRede semrede;
  std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> ctxt(xmlNewParserCtxt(), &xmlFreeParserCtxt);
  if (!ctxt) {
    *erro = QStringLiteral("libxml2 could not make a parser context");
    return Documento(nullptr, &xmlFreeDoc);
  }
  // The name "nfe.xml" only labels messages; the text comes from memory. The returned tree belongs
  // to the caller and outlives the context.
  xmlDocPtr d = xmlCtxtReadMemory(ctxt.get(), xml.constData(), int(xml.size()), "nfe.xml", nullptr, opcoesleitura);
  if (!d) {
    // The error belongs to the context, so its text must be copied out before ctxt is released on
    // return.
    const xmlError* e = xmlCtxtGetLastError(ctxt.get());
    *erro = QStringLiteral("document not well-formed: %1").arg(e ? mensagem(e) : QStringLiteral("(no message)"));
  }
  return Documento(d, &xmlFreeDoc);
}

// Compares the namespace by URI, not prefix, so a default declaration and a prefixed one both
// match. A null node gives false, which lets validanfe pass the root unchecked.
bool nome(xmlNodePtr n, const char* local, const char* ns) {
  return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST local) && n->ns &&
         xmlStrEqual(n->ns->href, BAD_CAST ns);
}

// Looks at direct children only and returns the first match; pai must not be null.
xmlNodePtr filho(xmlNodePtr pai, const char* local, const char* ns) {
  for (xmlNodePtr c = pai->children; c; c = c->next)
    if (nome(c, local, ns)) return c;
  return nullptr;
}

// Appends at the end of pai, so the order of calls is the order of elements in the document. The
// tree owns the returned node.
xmlNodePtr novo(xmlNodePtr pai, xmlNsPtr ns, const char* local, const char* algoritmo = nullptr) {
  xmlNodePtr n = xmlNewChild(pai, ns, BAD_CAST local, nullptr);
  if (algoritmo) xmlNewProp(n, BAD_CAST "Algorithm", BAD_CAST algoritmo);
  return n;
}

// The enveloped signature template the schema's ds:Signature accepts,
// referring to infNFe by its Id, appended as the NFe element's last child.
void acrescentamodelo(xmlDocPtr doc, xmlNodePtr nfe, const QByteArray& id) {
  // The namespace declaration needs an element to hang on, so Signature is created bare, given the
  // declaration without a prefix, and only then placed in it.
  xmlNodePtr sig = xmlNewDocNode(doc, nullptr, BAD_CAST "Signature", nullptr);
  xmlNsPtr ds = xmlNewNs(sig, BAD_CAST nsdsig, nullptr);
  xmlSetNs(sig, ds);
  xmlAddChild(nfe, sig);
  xmlNodePtr info = novo(sig, ds, "SignedInfo");
  novo(info, ds, "CanonicalizationMethod", c14n);
  novo(info, ds, "SignatureMethod", "http://www.w3.org/2000/09/xmldsig#rsa-sha1");
  xmlNodePtr ref = novo(info, ds, "Reference");
  // An Id of "NFe123" gives the URI "#NFe123". xmlNewProp copies the value, so the temporary byte
  // array may end with this statement.
  xmlNewProp(ref, BAD_CAST "URI", BAD_CAST("#" + id).constData());
  xmlNodePtr transforms = novo(ref, ds, "Transforms");
  novo(transforms, ds, "Transform", "http://www.w3.org/2000/09/xmldsig#enveloped-signature");
  novo(transforms, ds, "Transform", c14n);
  novo(ref, ds, "DigestMethod", "http://www.w3.org/2000/09/xmldsig#sha1");
  // DigestValue, SignatureValue and X509Certificate stay empty here; xmlsec1 writes their contents
  // when it signs.
  novo(ref, ds, "DigestValue");
  novo(sig, ds, "SignatureValue");
  novo(novo(novo(sig, ds, "KeyInfo"), ds, "X509Data"), ds, "X509Certificate");
}

// Runs a program to its end; false with its output in *saida otherwise.
bool roda(const QString& programa, const QStringList& argumentos, QString* saida) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(programa, argumentos);
  // The limit is 120000 ms, two minutes. The error text is taken before kill(), since ending the
  // process can replace it.
  if (!p.waitForStarted() || !p.waitForFinished(120000)) {
    *saida = p.errorString();
    p.kill();
    // Waits for the killed process to end, so that p is not destroyed while it still runs.
    p.waitForFinished();
    return false;
  }
  *saida = QString::fromLocal8Bit(p.readAll()).trimmed();
  // The exit code means something only after a normal exit, so a crash counts as failure whatever
  // the code.
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The signing material of the run: a throw-away key and certificate in a
// temporary folder that goes with the run; `falha` says why there is none.
struct Assinatura {
  QTemporaryDir pasta;
  QString xmlsec1, chave, certificado, falha;
  QStringList extras;
  int arquivos = 0;

  // Stops at the first obstacle and leaves its reason in falha. An empty falha is what tells
  // assina that the paths and key are usable.
  Assinatura() {
    xmlsec1 = QStandardPaths::findExecutable(QStringLiteral("xmlsec1"));
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (xmlsec1.isEmpty()) {
      falha = QStringLiteral("xmlsec1 not found on PATH: the NF-e schema tests sign with it (scripts/bootstrap installs it)");
      return;
    }
    if (openssl.isEmpty()) {
      falha = QStringLiteral(
          "openssl not found on PATH: the NF-e schema tests make their key with it (scripts/bootstrap installs it)");
      return;
    }
    if (!pasta.isValid()) {
      falha = QStringLiteral("no temporary folder for the signing key: %1").arg(pasta.errorString());
      return;
    }
    chave = pasta.filePath(QStringLiteral("chave.pem"));
    certificado = pasta.filePath(QStringLiteral("certificado.pem"));
    QString saida;
    // The -nodes option leaves the key unencrypted, so signing needs no passphrase. Both files
    // must exist as well as the program succeeding.
    if (!roda(openssl,
              {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
               QStringLiteral("-nodes"), QStringLiteral("-keyout"), chave, QStringLiteral("-out"), certificado,
               QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=Tarvendo teste")},
              &saida) ||
        !QFile::exists(chave) || !QFile::exists(certificado)) {
      falha = QStringLiteral("openssl could not make the signing key: %1").arg(saida);
      return;
    }
    // Newer xmlsec1 looks keys up strictly unless told otherwise.
    QString ajuda;
    // The result is ignored because only the help text matters; if the option is not found there,
    // extras stays empty.
    roda(xmlsec1, {QStringLiteral("--help-sign")}, &ajuda);
    if (ajuda.contains(QLatin1String("--lax-key-search"))) extras << QStringLiteral("--lax-key-search");
  }
};

// Built on the first call, so documents that arrive signed need neither program. A failed setup is
// kept and not retried.
Assinatura& assinatura() {
  static Assinatura a;
  return a;
}

bool recusa(QString* erros, const QString& motivo) {
  if (erros) *erros = motivo;
  return false;
}

// The harness cannot do its work: the test fails, whatever it expected.
bool falhaharness(QString* erros, const QString& motivo) {
  // ADD_FAILURE records the failure and carries on, so a test that expects a refusal cannot pass
  // merely because signing broke.
  ADD_FAILURE() << motivo.toStdString();
  return recusa(erros, motivo);
}

// Signs the document with the run's key; the signed text or an empty one
// with the reason in *erros.
QByteArray assina(xmlDocPtr doc, QString* erros) {
  Assinatura& a = assinatura();
  if (!a.falha.isEmpty()) {
    *erros = a.falha;
    return {};
  }
  xmlChar* texto = nullptr;
  int tamanho = 0;
  xmlDocDumpMemoryEnc(doc, &texto, &tamanho, "UTF-8");
  const QByteArray modelo(reinterpret_cast<const char*>(texto), tamanho);
  xmlFree(texto);

  // Each signing takes a new number, giving pairs such as nfe-1.xml and nfe-1-assinada.xml.
  const int n = ++a.arquivos;
  const QString entrada = a.pasta.filePath(QStringLiteral("nfe-%1.xml").arg(n));
  const QString assinado = a.pasta.filePath(QStringLiteral("nfe-%1-assinada.xml").arg(n));
  QFile f(entrada);
  // Writes are buffered, so a full disk may show only at the flush.
  if (!f.open(QIODevice::WriteOnly) || f.write(modelo) != modelo.size() || !f.flush()) {
    *erros = QStringLiteral("could not write %1: %2").arg(entrada, f.errorString());
    return {};
  }
  f.close();
  QString saida;
  // No DTD declares Id as an identifier, so --id-attr names it for infNFe; otherwise the "#..."
  // reference would not resolve. The certificate follows the key after a comma, which ties the two
  // together for X509Certificate.
  const bool assinou =
      roda(a.xmlsec1,
           QStringList{QStringLiteral("--sign")}
               << a.extras
               << QStringList{QStringLiteral("--privkey-pem"), a.chave + QLatin1Char(',') + a.certificado,
                              QStringLiteral("--id-attr:Id"), QString::fromLatin1(nsnfe) + QStringLiteral(":infNFe"),
                              QStringLiteral("--output"), assinado, entrada},
           &saida);
  QFile::remove(entrada);
  QFile r(assinado);
  if (!assinou || !r.open(QIODevice::ReadOnly)) {
    *erros = QStringLiteral("xmlsec1 could not sign the document: %1").arg(saida);
    QFile::remove(assinado);
    return {};
  }
  const QByteArray resultado = r.readAll();
  r.close();
  QFile::remove(assinado);
  return resultado;
}

}  // namespace

bool validanfe(const QByteArray& xml, QString* erros) {
  QString erro;
  Documento doc = le(xml, &erro);
  if (!doc) return recusa(erros, erro);
  xmlNodePtr nfe = xmlDocGetRootElement(doc.get());
  if (!nome(nfe, "NFe", nsnfe)) return recusa(erros, QStringLiteral("the root element is not {%1}NFe").arg(QLatin1String(nsnfe)));

  QByteArray assinado;
  // A document already signed goes on byte for byte, without being serialised again.
  if (filho(nfe, "Signature", nsdsig)) {
    assinado = xml;
  } else {
    xmlNodePtr inf = filho(nfe, "infNFe", nsnfe);
    xmlChar* id = inf ? xmlGetProp(inf, BAD_CAST "Id") : nullptr;
    // Covers both a missing infNFe and one without the attribute, since either leaves id null.
    if (!id) return recusa(erros, QStringLiteral("the document has no infNFe with an Id to sign"));
    const QByteArray valor(reinterpret_cast<const char*>(id));
    xmlFree(id);
    acrescentamodelo(doc.get(), nfe, valor);
    assinado = assina(doc.get(), &erro);
    // assina returns empty text for its failures, which are the harness's fault and not the
    // document's, hence falhaharness instead of recusa.
    if (assinado.isEmpty()) return falhaharness(erros, erro);
  }

  return validacontra(assinado, QStringLiteral("nfe_v4.00.xsd"), erros, QStringLiteral("PL_010h_V1.03"));
}

}  // namespace testnfe

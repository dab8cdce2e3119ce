// The enveloped signature of NF-e, NFC-e, events and invalidations,
// checked by the xmlsec1 command against the test CA.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <thread>
#include <vector>

#include "pki_teste.h"
#include "platform/fiscal/nfe/assinatura.h"
#include "platform/fiscal/nfe/certificado.h"
#include "platform/fiscal/nfe/transmissao.h"
#include "platform/xml/document.h"

namespace {

using testnfe::pki;

// Signs small fixed documents with nfe::assina and judges the result in two ways: the external
// xmlsec1 command verifies the signature, and the XML is read back to check its structure. Further
// tests sign a signed document again, sign from several threads, and pass input that must be
// refused. The last test makes its own chain of certificates with openssl and checks
// nfe::verificaassinatura against different sets of roots. The tests on NfeAssina share the
// certificate that its SetUp opens, and this key goes into the Id of the invoice and event
// samples.
const QByteArray Chave = "35240311111111000111650010000000011000000019";

// Holds the cases that are easily damaged when XML is rewritten: accented text, and a CDATA
// section with a bare "&" that would not be well-formed outside it. The infNFeSupl after infNFe
// also means that the signature cannot simply follow the signed element.
QByteArray nfce() {
  return "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe" + Chave +
         "\"><ide><cUF>35</cUF><natOp>VENDA DE EXTINTORES E SERVIÇOS</natOp><mod>65</mod></ide>"
         "<emit><xNome>EXTINTORES AÇÃO LTDA</xNome></emit><dest><xNome>JOSÉ DA CONCEIÇÃO</xNome></dest>"
         "<total><ICMSTot><vNF>1234.56</vNF></ICMSTot></total></infNFe><infNFeSupl><qrCode><![CDATA["
         "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=" +
         Chave +
         "|2|2|1|ABC&x=1]]></qrCode><urlChave>https://www.nfce.fazenda.sp.gov.br/consulta</urlChave>"
         "</infNFeSupl></NFe>";
}

// Has no infNFeSupl, so here the signature comes right after infNFe.
QByteArray nfe55() {
  return "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe" + Chave +
         "\"><ide><natOp>VENDA</natOp><mod>55</mod></ide><dest><xNome>MANUTENÇÃO ÁGIL</xNome></dest>"
         "<total><ICMSTot><vNF>99.90</vNF></ICMSTot></total></infNFe></NFe>";
}

// The signed infEvento lies two levels below the root, so its signature belongs in evento and not
// in envEvento. Its Id is "ID", the event type 110111, the key and the sequence number as "01".
QByteArray evento() {
  return "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>"
         "<evento versao=\"1.00\"><infEvento Id=\"ID110111" +
         Chave + "01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11111111000111</CNPJ><chNFe>" + Chave +
         "</chNFe><dhEvento>2024-03-15T14:05:33-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
         "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento>"
         "<nProt>135240000000001</nProt><xJust>Emissão em duplicidade, não entregue</xJust></detEvento></infEvento>"
         "</evento></envEvento>";
}

// The Id joins the fields that follow it: 35, 24, the CNPJ, 55, the series as 001 and the two
// numbers as 000000010 and 000000012. A change to one of those fields needs the same change in the
// Id.
QByteArray inutilizacao() {
  return "<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut Id=\"ID3524111111110001115500"
         "1000000010000000012\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF><ano>24</ano>"
         "<CNPJ>11111111000111</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>12</nNFFin>"
         "<xJust>Numeração pulada por falha do sistema</xJust></infInut></inutNFe>";
}

// The exit code of xmlsec1 verifying the document against the test CA.
int verifica(const QByteArray& xml, const char* elemento) {
  QTemporaryDir dir;
  const QString arquivo = QDir(dir.path()).filePath(QStringLiteral("assinado.xml"));
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly)) return -1;
  f.write(xml);
  // Closing writes the buffered bytes to disk before the other process opens the file.
  f.close();
  QProcess p;
  // Without a schema or DTD, xmlsec1 does not know that Id is an identifier. The --id-attr option
  // names it for this element and namespace; without it the signature's "#..." reference would
  // find nothing.
  p.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"),
                                      QStringLiteral("http://www.portalfiscal.inf.br/nfe:") + QString::fromLatin1(elemento),
                                      QStringLiteral("--trusted-pem"), pki().ca, arquivo});
  // -1 stands for no verdict at all: the command did not start, ran for more than 60 seconds or
  // crashed.
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return -1;
  return p.exitCode();
}

QStringList filhos(const xml::Element& e) {
  QStringList r;
  for (const xml::Element& c : e.children()) r << c.name();
  return r;
}

// Searches depth first and in document order, starting with the element itself. Without a match it
// returns a default Element, whose valid() is false, so callers must test that.
xml::Element procura(const xml::Element& e, const QString& nome) {
  if (e.name() == nome) return e;
  for (const xml::Element& c : e.children())
    if (xml::Element achado = procura(c, nome); achado.valid()) return achado;
  return {};
}

class NfeAssina : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests can use certificado
    // without checking it again.
    ASSERT_TRUE(pki().pronta) << qPrintable(pki().erro);
    certificado = nfe::Certificado::abre(pki().cliente, pki().senha, QDateTime::currentDateTime());
    ASSERT_TRUE(certificado.aberto()) << qPrintable(certificado.mensagem());
  }
  nfe::Certificado certificado;
};

TEST_F(NfeAssina, SignedDocumentsVerifyAndAChangedValueDoesNot) {
  struct Caso {
    const char* nome;
    QByteArray xml;
    const char* elemento;
    QString pai;
    QStringList ordem;  // the parent's children after signing
    // The text to find and its replacement. Both lie inside the signed element and keep the
    // document well-formed, so a refusal comes from the changed value and not from a parsing
    // error.
    QByteArray de, para;
    // Accented text that must be in the signed output with the same UTF-8 bytes, not as character
    // references.
    QByteArray acentos;
  };
  const Caso casos[] = {
      {"NFC-e",
       nfce(),
       "infNFe",
       QStringLiteral("NFe"),
       {QStringLiteral("infNFe"), QStringLiteral("infNFeSupl"), QStringLiteral("Signature")},
       "<vNF>1234.56<",
       "<vNF>1234.57<",
       "EXTINTORES AÇÃO LTDA"},
      {"NF-e",
       nfe55(),
       "infNFe",
       QStringLiteral("NFe"),
       {QStringLiteral("infNFe"), QStringLiteral("Signature")},
       "<vNF>99.90<",
       "<vNF>99.80<",
       "MANUTENÇÃO ÁGIL"},
      {"event",
       evento(),
       "infEvento",
       QStringLiteral("evento"),
       {QStringLiteral("infEvento"), QStringLiteral("Signature")},
       "<nProt>135240000000001<",
       "<nProt>135240000000002<",
       "Emissão em duplicidade, não entregue"},
      {"invalidation",
       inutilizacao(),
       "infInut",
       QStringLiteral("inutNFe"),
       {QStringLiteral("infInut"), QStringLiteral("Signature")},
       "<nNFFin>12<",
       "<nNFFin>13<",
       "Numeração pulada por falha do sistema"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    const nfe::Assinado a = nfe::assina(k.xml, k.elemento, certificado);
    ASSERT_EQ(a.status, 0) << qPrintable(a.mensagem);
    EXPECT_EQ(verifica(a.xml, k.elemento), 0);
    EXPECT_TRUE(a.xml.contains(k.acentos));
    EXPECT_FALSE(a.xml.startsWith("<?xml"));
    // No formatting characters between the tags or inside the values.
    EXPECT_FALSE(a.xml.contains('\n'));
    EXPECT_FALSE(a.xml.contains('\r'));

    const xml::Document d = xml::Document::read(a.xml);
    // For the event, the signed element's parent is not the root, so it has to be searched for by
    // name.
    const xml::Element pai = procura(d.root(), k.pai);
    ASSERT_TRUE(pai.valid());
    // Compares the whole list in order: the signature must be the last child, after infNFeSupl
    // where there is one, and nothing may be lost or added.
    EXPECT_EQ(filhos(pai), k.ordem);
    const xml::Element s = pai.child("Signature");
    EXPECT_EQ(s.namespaceUri(), QStringLiteral("http://www.w3.org/2000/09/xmldsig#"));
    const xml::Element si = s.child("SignedInfo");
    EXPECT_EQ(si.child("CanonicalizationMethod").attribute("Algorithm"),
              QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315"));
    EXPECT_EQ(si.child("SignatureMethod").attribute("Algorithm"), QStringLiteral("http://www.w3.org/2000/09/xmldsig#rsa-sha1"));
    const xml::Element ref = si.child("Reference");
    // The reference must point at the element that was signed: "#" followed by its own Id.
    EXPECT_EQ(ref.attribute("URI"), u'#' + pai.child(k.elemento).attribute("Id"));
    QStringList transforms;
    for (const xml::Element& t : ref.child("Transforms").children("Transform")) transforms << t.attribute("Algorithm");
    // The order matters. The first transform takes the Signature element out of the signed
    // content, since a digest cannot cover itself, and the second turns what is left into
    // canonical bytes.
    EXPECT_EQ(transforms, (QStringList{QStringLiteral("http://www.w3.org/2000/09/xmldsig#enveloped-signature"),
                                       QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315")}));
    EXPECT_EQ(ref.child("DigestMethod").attribute("Algorithm"), QStringLiteral("http://www.w3.org/2000/09/xmldsig#sha1"));
    // The signer's certificate alone, not the chain that came in its file.
    const std::vector<xml::Element> certs = s.child("KeyInfo").child("X509Data").children();
    ASSERT_EQ(certs.size(), 1u);
    EXPECT_EQ(certs[0].name(), QStringLiteral("X509Certificate"));
    // Compares the decoded bytes, so the way the base64 text is laid out plays no part.
    EXPECT_EQ(QByteArray::fromBase64(certs[0].text().toLatin1()), certificado.certificadoder());

    QByteArray mudado = a.xml;
    // If the text were not found, the replacement would change nothing and the document would
    // still verify.
    ASSERT_TRUE(mudado.contains(k.de));
    mudado.replace(k.de, k.para);
    // The same command accepted the unchanged document above, so the refusal here is put down to
    // the one changed value.
    EXPECT_NE(verifica(mudado, k.elemento), 0);
  }
}

// The input of the second call is the output of the first, so assina must drop the old signature
// before it adds its own. The bytes can be compared whole because RSA signatures of this kind use
// no random data: the same content and key give the same value.
TEST_F(NfeAssina, SigningAgainReplacesTheSignature) {
  const nfe::Assinado primeira = nfe::assina(nfce(), "infNFe", certificado);
  ASSERT_EQ(primeira.status, 0) << qPrintable(primeira.mensagem);
  const nfe::Assinado segunda = nfe::assina(primeira.xml, "infNFe", certificado);
  ASSERT_EQ(segunda.status, 0) << qPrintable(segunda.mensagem);
  // Counts the opening tags of the signature itself; SignedInfo, SignatureMethod and
  // SignatureValue do not match this text.
  EXPECT_EQ(segunda.xml.count("<Signature xmlns="), 1);
  EXPECT_EQ(segunda.xml, primeira.xml);
  EXPECT_EQ(verifica(segunda.xml, "infNFe"), 0);
}

TEST_F(NfeAssina, ThreadsSigningAtOnceGiveTheSameSignature) {
  const nfe::Assinado so = nfe::assina(nfe55(), "infNFe", certificado);
  ASSERT_EQ(so.status, 0) << qPrintable(so.mensagem);
  // Sized before the threads start, so that each one writes to its own element. Growing the vector
  // meanwhile would move the elements under the threads.
  std::vector<nfe::Assinado> r(4);
  std::vector<std::thread> t;
  // i is captured by value because the loop goes on changing it. The rest is captured by
  // reference, the one certificado included, which is what the test puts under concurrent use.
  for (size_t i = 0; i < r.size(); ++i) t.emplace_back([&, i] { r[i] = nfe::assina(nfe55(), "infNFe", certificado); });
  // The results may be read after this point, and a thread that was not joined would end the
  // program when the vector is destroyed.
  for (std::thread& x : t) x.join();
  for (const nfe::Assinado& a : r) {
    EXPECT_EQ(a.status, 0) << qPrintable(a.mensagem);
    EXPECT_EQ(a.xml, so.xml);
  }
}

TEST_F(NfeAssina, RefusedInputIsNotSigned) {
  struct Caso {
    const char* nome;
    QByteArray xml;
    const char* elemento;
    int status;
  };
  // XmlMalFormado covers more than broken XML. The last three inputs are well-formed but lack the
  // element, its Id or a parent to hold the signature, and the one with a DTD is refused although
  // its entity is declared.
  const Caso casos[] = {
      {"not closed", "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\">", "infNFe", nfe::XmlMalFormado},
      {"empty", QByteArray(), "infNFe", nfe::XmlMalFormado},
      {"invalid UTF-8", "<NFe><infNFe Id=\"NFe1\"><xNome>A\xff\xfe</xNome></infNFe></NFe>", "infNFe", nfe::XmlMalFormado},
      {"DTD with an entity", "<!DOCTYPE NFe [<!ENTITY x \"boom\">]><NFe><infNFe Id=\"NFe1\"><xNome>&x;</xNome></infNFe></NFe>",
       "infNFe", nfe::XmlMalFormado},
      {"no such element", nfe55(), "infEvento", nfe::XmlMalFormado},
      {"no Id", "<NFe><infNFe versao=\"4.00\"><mod>55</mod></infNFe></NFe>", "infNFe", nfe::XmlMalFormado},
      {"element is the root", "<infNFe Id=\"NFe1\"><mod>55</mod></infNFe>", "infNFe", nfe::XmlMalFormado},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    const nfe::Assinado a = nfe::assina(k.xml, k.elemento, certificado);
    EXPECT_EQ(a.status, k.status);
    EXPECT_FALSE(a.mensagem.isEmpty());
    EXPECT_TRUE(a.xml.isEmpty());
  }
  // The document is a good one here, so the status must blame the signing and not the XML.
  const nfe::Assinado semcertificado = nfe::assina(nfe55(), "infNFe", nfe::Certificado());
  EXPECT_EQ(semcertificado.status, nfe::AssinaturaFalhou);
  EXPECT_TRUE(semcertificado.xml.isEmpty());
}

}  // namespace

namespace {

// The signer's certificate must chain to a root kept: through an
// intermediate kept beside the root as a file when the signature carries
// only its signer's, at the moment given within the chain's validity; a
// root of another chain, or a moment past it, is refused in words.
TEST(AssinaturaDaAutoridade, TheSignerChainsToARootKeptThroughAnIntermediateFile) {
  TESTNFE_PKI_PRONTA();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QDir d(dir.path());
  // The folder must exist before the first openssl step, which writes raiz.pem into it.
  ASSERT_TRUE(d.mkpath(QStringLiteral("raizes")));
  {
    // The inner block closes the file at its end, so its text is on disk before openssl reads it.
    QFile ext(d.filePath(QStringLiteral("ac.ext")));
    ASSERT_TRUE(ext.open(QIODevice::WriteOnly));
    // Marks the intermediate as a CA that may sign certificates. Without this a chain through it
    // would be refused even with the root at hand.
    ext.write("basicConstraints=critical,CA:TRUE\nkeyUsage=critical,keyCertSign,cRLSign\n");
  }
  QString erro;
  // The order is fixed, as each step reads files written by earlier ones: the root, the
  // intermediate's request and certificate, the signer's request and certificate, and then the
  // PKCS#12 file. That last step packs emissor.pem alone, so the intermediate is not in the file
  // and the signature cannot carry it.
  const QList<QStringList> passos = {
      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "raiz.key", "-out", "raizes/raiz.pem", "-days", "30", "-subj",
       "/C=BR/O=Raiz de Teste/CN=AC Raiz de Teste"},
      {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "intermediaria.key", "-out", "intermediaria.csr", "-subj",
       "/C=BR/O=Raiz de Teste/CN=AC Intermediaria de Teste"},
      {"x509", "-req", "-in", "intermediaria.csr", "-CA", "raizes/raiz.pem", "-CAkey", "raiz.key", "-CAcreateserial", "-out",
       "intermediaria.pem", "-days", "30", "-extfile", "ac.ext"},
      {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "emissor.key", "-out", "emissor.csr", "-subj",
       "/C=BR/O=Emissor/CN=EMISSOR NACIONAL:00394460005887"},
      {"x509", "-req", "-in", "emissor.csr", "-CA", "intermediaria.pem", "-CAkey", "intermediaria.key", "-CAcreateserial", "-out",
       "emissor.pem", "-days", "30"},
      {"pkcs12", "-export", "-inkey", "emissor.key", "-in", "emissor.pem", "-out", "emissor.pfx", "-passout", "pass:senha"},
  };
  for (const QStringList& a : passos) ASSERT_TRUE(testnfe::rodaopenssl(d.path(), a, &erro)) << qPrintable(erro);
  const nfe::Certificado emissor =
      nfe::Certificado::abre(d.filePath(QStringLiteral("emissor.pfx")), QStringLiteral("senha"), QDateTime::currentDateTime());
  ASSERT_TRUE(emissor.aberto()) << qPrintable(emissor.mensagem());
  const nfe::Assinado a = nfe::assina(nfce(), "infNFe", emissor);
  ASSERT_EQ(a.status, 0) << qPrintable(a.mensagem);
  const QString raizes = d.filePath(QStringLiteral("raizes"));
  // One moment serves for all the checks. The certificates are made for 30 days, so 40 days later
  // lies past the end of the whole chain.
  const QDateTime agora = QDateTime::currentDateTime();

  // The root alone: the chain stops at the intermediate no file holds.
  EXPECT_TRUE(
      nfe::verificaassinatura(a.xml, "infNFe", {raizes}, agora).contains(QStringLiteral("não vem de uma AC raiz confiável")));
  // The intermediate kept as a file beside the root: the chain holds.
  ASSERT_TRUE(
      QFile::copy(d.filePath(QStringLiteral("intermediaria.pem")), d.filePath(QStringLiteral("raizes/intermediaria.crt"))));
  // The function returns the reason for a refusal, so an empty text means that the signature was
  // accepted.
  EXPECT_EQ(nfe::verificaassinatura(a.xml, "infNFe", {raizes}, agora), QString());
  // Judged at a moment past the chain's validity, or under another root.
  EXPECT_TRUE(nfe::verificaassinatura(a.xml, "infNFe", {raizes}, agora.addDays(40)).contains(QStringLiteral("expired")));
  // The list takes single files as well as folders. The intermediate is among them, but it is not
  // self-signed, so it cannot end the chain, and the test CA belongs to another one.
  EXPECT_TRUE(nfe::verificaassinatura(a.xml, "infNFe", {pki().ca, d.filePath(QStringLiteral("raizes/intermediaria.crt"))}, agora)
                  .contains(QStringLiteral("não vem de uma AC raiz confiável")));
  // A root folder that holds no root refuses everything.
  EXPECT_TRUE(nfe::verificaassinatura(a.xml, "infNFe", {d.filePath(QStringLiteral("nada"))}, agora)
                  .contains(QStringLiteral("nenhuma AC raiz confiável")));
}

}  // namespace

// The reader of XML from outside: what it reads, by local names, and what
// it refuses before or while parsing.

#include <gtest/gtest.h>

#include "platform/xml/document.h"

namespace {

TEST(XmlDocument, ElementsAreFoundByTheirLocalNamesWhateverThePrefix) {
  // The outer elements, the items and the fields all carry the prefix nfe, while the look-ups
  // below name them without it.
  const xml::Document d = xml::Document::read(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<nfe:nfeProc xmlns:nfe=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">\n"
      "  <nfe:NFe><nfe:infNFe Id=\"NFe123\"><nfe:det nItem=\"1\"><nfe:prod><nfe:cProd> A&apos;B% </nfe:cProd></nfe:prod></nfe:det>"
      "<nfe:det nItem=\"2\"/><nfe:emit><nfe:xNome>AÇÃO &amp; CIA</nfe:xNome></nfe:emit></nfe:infNFe></nfe:NFe>\n"
      "</nfe:nfeProc>");
  const xml::Element raiz = d.root();
  EXPECT_EQ(raiz.name(), QStringLiteral("nfeProc"));
  EXPECT_EQ(raiz.namespaceUri(), QStringLiteral("http://www.portalfiscal.inf.br/nfe"));
  EXPECT_EQ(raiz.attribute("versao"), QStringLiteral("4.00"));
  const xml::Element inf = raiz.child("NFe").child("infNFe");
  EXPECT_EQ(inf.attribute("Id"), QStringLiteral("NFe123"));
  // An ASSERT, because the first det is indexed below and a shorter list would be read out of
  // bounds.
  ASSERT_EQ(inf.children("det").size(), 2u);
  // Two det and one emit: direct children are counted, not prod or xNome deeper down.
  EXPECT_EQ(inf.children().size(), 3u);
  // The entity is decoded, but the spaces at both ends stay: the reader does not trim.
  EXPECT_EQ(inf.children("det")[0].child("prod").child("cProd").text(), QStringLiteral(" A'B% "));
  EXPECT_EQ(inf.child("emit").child("xNome").text(), QStringLiteral("AÇÃO & CIA"));
  // A child that is not there gives an invalid element instead of an error, and looking further
  // into it gives empty text, so a chain of look-ups needs no check at each step.
  EXPECT_FALSE(inf.child("dest").valid());
  EXPECT_TRUE(inf.child("dest").child("CNPJ").text().isEmpty());
}

TEST(XmlDocument, APathFindsTheFirstElementOfEachNameAndItsTextAsWritten) {
  const xml::Document d = xml::Document::read(
      "<n:det xmlns:n=\"urn:x\"><n:imposto><!-- icms --><n:ICMS><n:ICMS00><n:CST>00</n:CST><n:vICMS> 1.80 </n:vICMS></n:ICMS00>"
      "</n:ICMS><n:ICMS><n:ICMS20><n:CST>20</n:CST></n:ICMS20></n:ICMS><n:xObs>A<n:b>B</n:b>&amp;<![CDATA[<C>]]></n:xObs>"
      "<n:xCampo><![CDATA[<D>]]></n:xCampo><n:vazio/></n:imposto></n:det>");
  const xml::Element det = d.root();
  const struct {
    const char* caminho;
    bool existe;
    const char* texto;
  } casos[] = {
      {"imposto/ICMS/ICMS00/CST", true, "00"},
      {"imposto/ICMS/*/vICMS", true, " 1.80 "},  // the first ICMS, whatever its group; the comment is no element
      {"imposto/ICMS/*", true, "00 1.80 "},
      {"imposto/xObs", true, "AB&<C>"},  // text and a child: the whole text, its child's included
      {"imposto/xCampo", true, "<D>"},
      {"imposto/vazio", true, ""},
      {"imposto/ICMS/ICMS20/CST", false, ""},  // only the first ICMS is walked
      {"imposto/IPI/vIPI", false, ""},
      {"imposto/ICM", false, ""},  // a name's start is not the name
      {"impostos", false, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caminho);
    const xml::Element e = det.at(c.caminho);
    // Validity is checked apart from the text, since vazio exists with empty text and a path that
    // leads nowhere gives empty text too.
    EXPECT_EQ(e.valid(), c.existe);
    EXPECT_EQ(e.utf8Text(), QByteArray(c.texto));
    EXPECT_EQ(QString::fromUtf8(e.utf8Text()), e.text());
  }
  EXPECT_FALSE(xml::Element().at("a/b").valid());
}

TEST(XmlDocument, HostileOrBrokenFilesAreRefusedWhole) {
  // Each level repeats the one below ten times: a is 10 characters, b 100, c 1,000 and d 10,000,
  // so the four uses of d would expand to 40,000 characters from a few hundred bytes.
  const QByteArray risadas =
      "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]><l>&d;&d;&d;&d;</l>";
  // The last column is a word the reason has to contain. It tells a refusal for carrying a DTD
  // from a parsing error, so a DTD file that merely failed to parse would not pass. In the invalid
  // UTF-8 row, C3 opens a two-byte sequence and 28 cannot continue it.
  const struct {
    const char* caso;
    QByteArray bytes;
    const char* motivo;
  } casos[] = {
      {"an outside file named by a DTD", "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>",
       "DTD"},
      {"entities expanding without end", risadas, "DTD"},
      {"truncated", "<NFe><infNFe><det>", "XML"},
      {"invalid UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>\xC3\x28</r>", "XML"},
      {"an entity never declared", "<r>&nada;</r>", "XML"},
      {"not XML", "isto não é xml", "XML"},
  };
  for (const auto& c : casos) {
    try {
      (void)xml::Document::read(c.bytes);
      // Reached when read returns instead of throwing; the loop then goes on, so one accepted file
      // does not hide the others.
      ADD_FAILURE() << c.caso << ": read";
    } catch (const xml::Refused& e) {
      EXPECT_TRUE(e.reason().contains(QLatin1String(c.motivo))) << c.caso << ": " << e.what();
      // Lines of a Unix password file start like this, so the reason must not carry the content of
      // the file the first case names.
      EXPECT_FALSE(e.reason().contains(QLatin1String("root:"))) << c.caso;
    }
  }
  // The size is checked before anything is parsed.
  EXPECT_THROW((void)xml::Document::read("<r>" + QByteArray(100, 'x') + "</r>", 64), xml::Refused);
  // The tags take 7 bytes: the text of 100 makes 107, over the limit of 64, and the text of 50
  // makes 57, within it.
  EXPECT_NO_THROW((void)xml::Document::read("<r>" + QByteArray(50, 'x') + "</r>", 64));
}

}  // namespace

TEST(XmlDocument, AnElementsMarkupCarriesTheNamespacesItUses) {
  const xml::Document d = xml::Document::read(
      "<s:Envelope xmlns:s=\"urn:s\"><s:Body><r xmlns=\"urn:nfe\"><protNFe versao=\"4.00\"><nProt>1</nProt>"
      "<xMotivo>Autorizado o uso da NF-e, Ação &amp; fim</xMotivo></protNFe></r></s:Body></s:Envelope>");
  const xml::Element prot = d.root().child("Body").child("r").child("protNFe");
  const QByteArray m = prot.markup();
  // The default namespace is declared on r, outside the element asked for, so markup has to write
  // the declaration on protNFe itself. The prefix s is not used inside and is left out.
  EXPECT_TRUE(m.startsWith("<protNFe xmlns=\"urn:nfe\" versao=\"4.00\">")) << m.constData();
  // The ampersand is escaped again on the way out, while accented letters stay as UTF-8 bytes
  // instead of becoming character references.
  EXPECT_TRUE(m.contains("Ação &amp; fim")) << m.constData();
  // What it wrote reads back whole on its own.
  EXPECT_EQ(xml::Document::read(m).root().child("nProt").text(), QStringLiteral("1"));
  // An invalid element has no markup, and asking for it is no error.
  EXPECT_TRUE(xml::Element().markup().isEmpty());
}

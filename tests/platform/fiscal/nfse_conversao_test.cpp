// The RPS records turned into the cities' batch documents: each field in
// its element, the signatures xmlsec1 accepts, and the records refused.

#include <gtest/gtest.h>

#include "nfse_teste.h"
#include "platform/fiscal/nfse/leiaute.h"
#include "platform/fiscal/nfse/servico.h"
#include "platform/xml/document.h"

namespace {

using testnfse::camposabrasf;
using testnfse::registro;

// Fixed-width RPS records go through the three batch conversions of nfse::Servico, and the XML
// that comes back is parsed and compared with the values put in. Records are built by registro
// from a layout and a table of values, so a test changes one entry to change one field. xmlsec1
// judges the signatures from outside, told which elements carry an Id. The fixture opens the test
// certificate first, because a conversion is given only its file name. Refused records are checked
// by status, by an empty document and by the field or line named in the error list.
const QString Abrasf = QString::fromLatin1(nfse::NsAbrasf);

// Makes a new service on each call, with just the certificate folder set and the other settings
// left at their defaults. The opened certificate is not part of the configuration: the fixture
// puts it in the run's store beforehand, and a conversion refers to it by name.
std::unique_ptr<nfse::Servico> servico() {
  nfse::Configuracao c;
  c.pastacertificado = testnfe::pki().pasta;
  return nfse::criaservico(c);
}

// What one ABRASF conversion gives back: the document and the three output parameters. mensagem
// and erros are kept apart because the tests look for the name of the offending field in erros,
// while mensagem need only be filled in when a record is refused.
struct Conversao {
  QString xml;
  int status = 0;
  QString mensagem;
  QString erros;
};

// Converts with the batch number fixed at 123, which is also the RPS number in camposabrasf
// (000000000000123). The Ids lote123 and rps123, and the signature references to them, are
// asserted literally, so a change to either number has to be carried through to those checks. The
// certificate can be replaced to test a name that was not opened.
Conversao abrasf(const QString& rps, const QString& certificado = testnfse::nomecertificado()) {
  Conversao c;
  c.xml =
      servico()->GerarXmlLote(rps, QStringLiteral("123"), certificado, QStringLiteral("4314902"), c.status, c.mensagem, c.erros);
  return c;
}

// The element at a path of local names below e ("A/B/C"); empty when absent.
xml::Element em(xml::Element e, const QString& caminho) {
  // The walk does not stop at a missing step, so it relies on child() of an absent element giving
  // another absent one. The Latin-1 bytes are a temporary that lives to the end of the statement,
  // long enough for the call to child().
  for (const QString& nome : caminho.split(u'/')) e = e.child(nome.toLatin1().constData());
  return e;
}

// Puts the test certificate in the store before each test. The check of the test PKI comes first
// because abrecertificado reads its paths and password. If the certificate does not open, the
// fatal failure raised inside that helper makes GoogleTest skip the test body.
class NfseConversao : public ::testing::Test {
 protected:
  void SetUp() override {
    TESTNFE_PKI_PRONTA();
    testnfse::abrecertificado();
  }
};

TEST_F(NfseConversao, ORegistroAbrasfViraOLoteCampoACampo) {
  const QString rps = registro(nfse::camposabrasf(), camposabrasf());
  // The sum of all field widths in the layout. registro pads short values but does not cut long
  // ones, so a value wider than its field shows here before it shifts everything after it. A key
  // that matches no field name changes nothing in the size: registro leaves that field blank.
  ASSERT_EQ(rps.size(), 3053);
  const Conversao c = abrasf(rps);
  ASSERT_EQ(c.status, nfse::Convertido) << qPrintable(c.mensagem + u'\n' + c.erros);
  const xml::Document d = xml::Document::read(c.xml.toUtf8());
  const xml::Element raiz = d.root();
  EXPECT_EQ(raiz.name(), QStringLiteral("EnviarLoteRpsEnvio"));
  EXPECT_EQ(raiz.namespaceUri(), Abrasf);
  const xml::Element lote = raiz.child("LoteRps");
  EXPECT_EQ(lote.attribute("Id"), QStringLiteral("lote123"));
  // The table below takes most of its paths from this element, so the test stops here if it is
  // missing instead of failing once for each row.
  const xml::Element inf = em(lote, QStringLiteral("ListaRps/Rps/InfRps"));
  ASSERT_TRUE(inf.valid()) << qPrintable(c.xml);
  EXPECT_EQ(inf.attribute("Id"), QStringLiteral("rps123"));

  // Amounts are whole cents in the record and get a decimal point in the document: 000000000010000
  // becomes 100.00. The rate has four decimals, so 00500 becomes 0.0500. The RPS number loses its
  // leading zeros, but InscricaoMunicipal keeps them. The net value 93.85 agrees with 100.00 less
  // 0.65, 3.00, 1.50 and 1.00; the ISS of 5.00 is not taken off, with issretido at 2.
  const struct {
    xml::Element base;
    const char* caminho;
    const char* esperado;
  } casos[] = {
      {lote, "NumeroLote", "123"},
      {lote, "Cnpj", "12345678000195"},
      {lote, "InscricaoMunicipal", "000000000012345"},
      {lote, "QuantidadeRps", "1"},
      {inf, "IdentificacaoRps/Numero", "123"},
      {inf, "IdentificacaoRps/Serie", "1"},
      {inf, "IdentificacaoRps/Tipo", "1"},
      {inf, "DataEmissao", "2015-03-17T10:20:30"},
      {inf, "NaturezaOperacao", "1"},
      {inf, "OptanteSimplesNacional", "2"},
      {inf, "IncentivadorCultural", "2"},
      {inf, "Status", "1"},
      {inf, "Servico/Valores/ValorServicos", "100.00"},
      {inf, "Servico/Valores/ValorDeducoes", "0.00"},
      {inf, "Servico/Valores/ValorPis", "0.65"},
      {inf, "Servico/Valores/ValorCofins", "3.00"},
      {inf, "Servico/Valores/ValorIr", "1.50"},
      {inf, "Servico/Valores/ValorCsll", "1.00"},
      {inf, "Servico/Valores/IssRetido", "2"},
      {inf, "Servico/Valores/ValorIss", "5.00"},
      {inf, "Servico/Valores/BaseCalculo", "100.00"},
      {inf, "Servico/Valores/Aliquota", "0.0500"},
      {inf, "Servico/Valores/ValorLiquidoNfse", "93.85"},
      {inf, "Servico/ItemListaServico", "1401"},
      {inf, "Servico/CodigoCnae", "3311200"},
      {inf, "Servico/CodigoTributacaoMunicipio", "140101"},
      {inf, "Servico/Discriminacao", "RECARGA DE EXTINTORES & TESTE <HIDROSTATICO> AÇÃO"},
      {inf, "Servico/CodigoMunicipio", "4314902"},
      {inf, "Prestador/Cnpj", "12345678000195"},
      {inf, "Tomador/IdentificacaoTomador/CpfCnpj/Cnpj", "98765432000110"},
      {inf, "Tomador/IdentificacaoTomador/InscricaoMunicipal", "555"},
      {inf, "Tomador/RazaoSocial", "CONDOMÍNIO EDIFÍCIO SÃO JOÃO"},
      {inf, "Tomador/Endereco/Endereco", "RUA DOS ANDRADAS"},
      {inf, "Tomador/Endereco/Numero", "1234"},
      {inf, "Tomador/Endereco/Complemento", "SALA 2"},
      {inf, "Tomador/Endereco/CodigoMunicipio", "4314902"},
      {inf, "Tomador/Endereco/Uf", "RS"},
      {inf, "Tomador/Endereco/Cep", "90020000"},
      {inf, "Tomador/Contato/Telefone", "05132221111"},
      {inf, "Tomador/Contato/Email", "sindico@example.com"},
  };
  for (const auto& k : casos) {
    const xml::Element e = em(k.base, QString::fromLatin1(k.caminho));
    // Checked apart from the text, so that an element that is absent is told from one that is
    // there with the wrong content.
    EXPECT_TRUE(e.valid()) << k.caminho;
    EXPECT_EQ(e.text(), QString::fromUtf8(k.esperado)) << k.caminho;
  }
  // Blank fields leave their optional groups out; the CNPJ is the taker's
  // document, so no CPF.
  for (const char* ausente : {"RegimeEspecialTributacao", "RpsSubstituido", "IntermediarioServico", "ConstrucaoCivil",
                              "Tomador/IdentificacaoTomador/CpfCnpj/Cpf"})
    EXPECT_FALSE(em(inf, QString::fromLatin1(ausente)).valid()) << ausente;
  // Values are escaped by the writer, never written as markup.
  EXPECT_TRUE(c.xml.contains(QStringLiteral("&amp; TESTE &lt;HIDROSTATICO&gt;"))) << qPrintable(c.xml);
}

// Starts from the company record and fills in what it leaves blank, so each optional group that
// the previous test found absent has to appear here, and the taker's document has to switch from
// CNPJ to CPF.
TEST_F(NfseConversao, CpfOuCnpjPeloQueNaoEstaEmBrancoEGruposOpcionais) {
  QHash<QString, QString> v = camposabrasf();
  // A null string is padded by registro to a field full of blanks, which is how a record says that
  // it has no CNPJ. Both documents are set here because the choice depends on which of the two is
  // not blank.
  v["dest_CNPJ"] = QString();
  v["dest_CPF"] = QStringLiteral("12345678909");
  v["ide_regime"] = QStringLiteral("6");
  // One field of the record holds three values by position: 15 characters of number, 5 of series
  // and 1 of type. The series has to be padded to its 5 characters, or the type would move into
  // its place. Read back, the number is 100 without its zeros and the series is A1 without its
  // blanks.
  v["rpssubs"] = QStringLiteral("000000000000100") + QStringLiteral("A1   ") + QStringLiteral("1");
  v["intercnpj"] = QStringLiteral("11222333000181");
  v["interRazaoSocial"] = QStringLiteral("INTERMEDIARIA LTDA");
  v["codigoobra"] = QStringLiteral("OBRA7");
  v["art"] = QStringLiteral("ART99");
  const Conversao c = abrasf(registro(nfse::camposabrasf(), v));
  ASSERT_EQ(c.status, nfse::Convertido) << qPrintable(c.erros);
  const xml::Document d = xml::Document::read(c.xml.toUtf8());
  const xml::Element inf = em(d.root(), QStringLiteral("LoteRps/ListaRps/Rps/InfRps"));
  EXPECT_EQ(em(inf, QStringLiteral("Tomador/IdentificacaoTomador/CpfCnpj/Cpf")).text(), QStringLiteral("12345678909"));
  EXPECT_FALSE(em(inf, QStringLiteral("Tomador/IdentificacaoTomador/CpfCnpj/Cnpj")).valid());
  EXPECT_EQ(em(inf, QStringLiteral("RegimeEspecialTributacao")).text(), QStringLiteral("6"));
  EXPECT_EQ(em(inf, QStringLiteral("RpsSubstituido/Numero")).text(), QStringLiteral("100"));
  EXPECT_EQ(em(inf, QStringLiteral("RpsSubstituido/Serie")).text(), QStringLiteral("A1"));
  EXPECT_EQ(em(inf, QStringLiteral("IntermediarioServico/CpfCnpj/Cnpj")).text(), QStringLiteral("11222333000181"));
  EXPECT_EQ(em(inf, QStringLiteral("IntermediarioServico/RazaoSocial")).text(), QStringLiteral("INTERMEDIARIA LTDA"));
  EXPECT_EQ(em(inf, QStringLiteral("ConstrucaoCivil/Art")).text(), QStringLiteral("ART99"));
}

// Both the RPS and the batch are signed; a changed byte of the RPS breaks
// both signatures.
TEST_F(NfseConversao, OLoteAssinadoPassaNoXmlsecEUmByteMudadoNao) {
  const Conversao c = abrasf(registro(nfse::camposabrasf(), camposabrasf()));
  ASSERT_EQ(c.status, nfse::Convertido) << qPrintable(c.erros);
  const QByteArray xml = c.xml.toUtf8();
  // A reference such as #rps123 can be resolved only if xmlsec1 knows which attributes are Ids,
  // and without a DTD it has to be told. Both elements are registered for both checks, as the
  // document holds a reference to each.
  const QStringList ids{QStringLiteral("InfRps"), QStringLiteral("LoteRps")};
  // The space after the name keeps SignatureMethod and SignatureValue out of the count.
  EXPECT_EQ(xml.count("<Signature "), 2) << xml.constData();
  EXPECT_TRUE(xml.contains("URI=\"#rps123\""));
  EXPECT_TRUE(xml.contains("URI=\"#lote123\""));
  // Signatures are numbered from 1 in document order. The helper returns -1 when xmlsec1 could not
  // be run, so these zeros also show that the tool works here, which gives the nonzero results
  // further down their meaning.
  EXPECT_EQ(testnfse::verificaassinatura(xml, Abrasf, ids, 1), 0);
  EXPECT_EQ(testnfse::verificaassinatura(xml, Abrasf, ids, 2), 0);

  QByteArray mudado = xml;
  const qsizetype i = mudado.indexOf("<ValorServicos>100.00");
  ASSERT_GE(i, 0);
  // Writes over the first digit after the tag, turning 100.00 into 900.00. The length stays the
  // same and the XML stays well formed, so only the signed content differs. The batch signature
  // breaks along with that of the RPS because LoteRps encloses InfRps.
  mudado[i + qsizetype(qstrlen("<ValorServicos>"))] = '9';
  EXPECT_NE(testnfse::verificaassinatura(mudado, Abrasf, ids, 1), 0);
  EXPECT_NE(testnfse::verificaassinatura(mudado, Abrasf, ids, 2), 0);
}

// Each case departs from a good record in one way. One character too few falls on art, the last
// field, and one too many is reported as following it; an empty record already fails at ide_nNF.
// The letter and the date keep the width of their fields, 15 and 19 characters, so it is the
// content that is refused and not the length.
TEST_F(NfseConversao, RegistroForaDoLeiauteNomeiaOCampo) {
  const QString certo = registro(nfse::camposabrasf(), camposabrasf());
  QHash<QString, QString> letras = camposabrasf();
  letras["valorservicos"] = QStringLiteral("00000000001000X");
  QHash<QString, QString> data = camposabrasf();
  data["ide_dEmi"] = QStringLiteral("17/03/2015 10:20:30");
  const struct {
    const char* nome;
    QString rps;
    const char* campo;
  } casos[] = {
      {"3052 caracteres", certo.left(3052), "Campo art"},
      {"3054 caracteres", certo + u' ', "art: seguido de 1"},
      {"vazio", QString(), "Campo ide_nNF"},
      {"valor com letra", registro(nfse::camposabrasf(), letras), "Campo valorservicos"},
      {"data fora do formato", registro(nfse::camposabrasf(), data), "Campo ide_dEmi"},
  };
  for (const auto& k : casos) {
    const Conversao c = abrasf(k.rps);
    EXPECT_EQ(c.status, nfse::ForaDoLeiaute) << k.nome;
    EXPECT_TRUE(c.xml.isEmpty()) << k.nome;
    EXPECT_FALSE(c.mensagem.isEmpty()) << k.nome;
    EXPECT_TRUE(c.erros.contains(QString::fromLatin1(k.campo))) << k.nome << ": " << qPrintable(c.erros);
  }
  // A record cut short names only the fields past its end.
  const Conversao curto = abrasf(certo.left(3030));
  // Cutting at 3030 takes off the last 23 of the 3053 characters. codigoobra reaches into that
  // part and is named, while intercnpj ends before it and must not be.
  EXPECT_TRUE(curto.erros.contains(QStringLiteral("Campo codigoobra")));
  EXPECT_FALSE(curto.erros.contains(QStringLiteral("Campo intercnpj")));
}

TEST_F(NfseConversao, SemCertificadoAbertoNaoHaLote) {
  // The record fits the layout, so the certificate is the one thing left to refuse. Both an empty
  // name and the name of a file that was not opened have to give the same status.
  const QString rps = registro(nfse::camposabrasf(), camposabrasf());
  for (const QString& nome : {QString(), QStringLiteral("outro.pfx")}) {
    const Conversao c = abrasf(rps, nome);
    EXPECT_EQ(c.status, nfse::CertificadoConversao) << qPrintable(nome);
    EXPECT_TRUE(c.xml.isEmpty());
    EXPECT_FALSE(c.mensagem.isEmpty());
  }
}

// Values for the header line of a DSF batch; the layout's fields not listed here come out blank.
// The rate is written as a percentage, so 000500 reads as 5.00, unlike the fraction 0.0500 of the
// ABRASF record. No total of the services is given, since that comes from the item lines.
QHash<QString, QString> camposdsf() {
  return {
      {"tiporegistro", "R"},
      {"emi_IM", "00012345678"},
      {"razaosocialnome", "EXTINTORES AÇÃO LTDA"},
      {"ide_tpNF", "RPS"},
      {"ide_serie", "NF"},
      {"ide_nNF", "000000000077"},
      {"ide_dEmi", "2015-03-17T10:20:30"},
      {"ide_Situ", "N"},
      {"NumeroRPSSubstituido", "0000000000"},
      {"NumeroNFSeSubstituida", "0000000000"},
      {"DataEmissaoNFSeSubstituida", "1900-01-01"},
      {"SeriePrestacao", "99"},
      {"dest_CNPJ", "98765432000110"},
      {"dest_xNome", "HOSPITAL SÃO LUCAS"},
      {"dest_xLgr", "AV BRASIL"},
      {"dest_nro", "10"},
      {"dest_xBairro", "CENTRO"},
      {"dest_cMun", "6291"},
      {"dest_xMun", "CAMPINAS"},
      {"dest_CEP", "13010000"},
      {"itemlistaservico", "140100000"},
      {"Aliquota", "000500"},
      {"TipoRecolhimento", "A"},
      {"MunicipioPrestacao", "0000006291"},
      {"MunicipioPrestacaoDescricao", "CAMPINAS"},
      {"Operacao", "A"},
      {"Tributacao", "T"},
      {"valorpis", "000000000000000"},
      {"valorcofins", "000000000000000"},
      {"valorinss", "000000000000000"},
      {"valorir", "000000000000000"},
      {"valorcsll", "000000000000000"},
      {"AliquotaPIS", "000000"},
      {"AliquotaCOFINS", "000000"},
      {"AliquotaINSS", "000000"},
      {"AliquotaIR", "000000"},
      {"AliquotaCSLL", "000000"},
      {"descricaonota", "MANUTENÇÃO ANUAL"},
  };
}

// Builds one item line. The quantity is a whole number, while the unit price and the total are in
// cents. tributavel is the last field, so a line cut short by one character loses it first.
QString itemdsf(const QString& descricao, const QString& quantidade, const QString& unitario, const QString& total) {
  return registro(nfse::camposdsfitem(), {{"tiporegistro", "I"},
                                          {"descricao", descricao},
                                          {"quantidade", quantidade},
                                          {"valorunitario", unitario},
                                          {"valortotal", total},
                                          {"tributavel", "S"}});
}

// The input is a header line followed by one line for each item. The two line breaks differ on
// purpose, \n and then \r\n, and the last line has none: all of these have to be accepted. The
// sender's CNPJ is given with punctuation and has to reach the document as digits only.
TEST_F(NfseConversao, LoteDsfDoCabecalhoEDasLinhas) {
  const QString cabecalho = registro(nfse::camposdsf(), camposdsf());
  ASSERT_EQ(cabecalho.size(), 2459);
  const QString i1 = itemdsf(QStringLiteral("RECARGA PQS 4KG"), QStringLiteral("0000000002"), QStringLiteral("000000000003000"),
                             QStringLiteral("000000000006000"));
  const QString i2 = itemdsf(QStringLiteral("TESTE HIDROSTÁTICO"), QStringLiteral("0000000001"),
                             QStringLiteral("000000000004050"), QStringLiteral("000000000004050"));
  ASSERT_EQ(i1.size(), 122);
  int status = 0;
  QString mensagem, erros;
  const QString xml =
      servico()->GerarXmlLoteDsf(cabecalho + u'\n' + i1 + QStringLiteral("\r\n") + i2, QStringLiteral("77"),
                                 QStringLiteral("12.345.678/0001-95"), QStringLiteral("EXTINTORES AÇÃO LTDA"),
                                 testnfse::nomecertificado(), QStringLiteral("3509502"), status, mensagem, erros, QString());
  ASSERT_EQ(status, nfse::Convertido) << qPrintable(mensagem + u'\n' + erros);
  const xml::Document d = xml::Document::read(xml.toUtf8());
  EXPECT_EQ(d.root().name(), QStringLiteral("ReqEnvioLoteRPS"));
  EXPECT_EQ(em(d.root(), QStringLiteral("Cabecalho/CPFCNPJRemetente")).text(), QStringLiteral("12345678000195"));
  // Summed from the item totals: 6000 plus 4050 cents is 100.50.
  EXPECT_EQ(em(d.root(), QStringLiteral("Cabecalho/ValorTotalServicos")).text(), QStringLiteral("100.50"));
  const xml::Element rps = em(d.root(), QStringLiteral("Lote/RPS"));
  EXPECT_EQ(rps.child("NumeroRPS").text(), QStringLiteral("77"));
  EXPECT_EQ(rps.child("DataEmissaoRPS").text(), QStringLiteral("2015-03-17T10:20:30"));
  EXPECT_EQ(rps.child("AliquotaAtividade").text(), QStringLiteral("5.00"));
  EXPECT_EQ(rps.child("RazaoSocialTomador").text(), QStringLiteral("HOSPITAL SÃO LUCAS"));
  const std::vector<xml::Element> itens = rps.child("Itens").children("Item");
  ASSERT_EQ(itens.size(), 2u);
  EXPECT_EQ(itens[1].child("DiscriminacaoServico").text(), QStringLiteral("TESTE HIDROSTÁTICO"));
  EXPECT_EQ(itens[0].child("Quantidade").text(), QStringLiteral("2"));
  EXPECT_EQ(itens[0].child("ValorUnitario").text(), QStringLiteral("30.00"));
  EXPECT_EQ(testnfse::verificaassinatura(xml.toUtf8(), QString::fromLatin1(nfse::NsDsf), {QStringLiteral("Lote")}), 0);

  // An item line one character short is named by its line.
  const QString curta =
      servico()->GerarXmlLoteDsf(cabecalho + u'\n' + i1.left(121), QStringLiteral("77"), QStringLiteral("1"), QStringLiteral("E"),
                                 testnfse::nomecertificado(), QString(), status, mensagem, erros, QString());
  EXPECT_EQ(status, nfse::ForaDoLeiaute);
  EXPECT_TRUE(curta.isEmpty());
  EXPECT_TRUE(erros.contains(QStringLiteral("Linha 2"))) << qPrintable(erros);
  EXPECT_TRUE(erros.contains(QStringLiteral("Campo tributavel"))) << qPrintable(erros);
}

// Uses the same ABRASF record as the tests above but expects another city's document, so the
// checks are on what differs between the two: the element names, and ISSRetido as a word, where 2
// in the record becomes false.
TEST_F(NfseConversao, LotePaulistanaAssinado) {
  int status = 0;
  QString mensagem, erros;
  const QString xml = servico()->GerarXmlLotePaulistana(registro(nfse::camposabrasf(), camposabrasf()), QStringLiteral("123"),
                                                        QStringLiteral("12345678000195"), testnfse::nomecertificado(),
                                                        QStringLiteral("3550308"), status, mensagem, erros, QString());
  ASSERT_EQ(status, nfse::Convertido) << qPrintable(mensagem + u'\n' + erros);
  const xml::Document d = xml::Document::read(xml.toUtf8());
  EXPECT_EQ(d.root().name(), QStringLiteral("PedidoEnvioLoteRPS"));
  const xml::Element rps = em(d.root(), QStringLiteral("Lote/RPS"));
  EXPECT_EQ(em(rps, QStringLiteral("ChaveRPS/NumeroRPS")).text(), QStringLiteral("123"));
  EXPECT_EQ(rps.child("ValorServicos").text(), QStringLiteral("100.00"));
  EXPECT_EQ(em(rps, QStringLiteral("CPFCNPJTomador/CNPJ")).text(), QStringLiteral("98765432000110"));
  EXPECT_EQ(rps.child("ISSRetido").text(), QStringLiteral("false"));
  EXPECT_EQ(testnfse::verificaassinatura(xml.toUtf8(), QString::fromLatin1(nfse::NsPaulistana), {QStringLiteral("Lote")}), 0);

  // The returned document is dropped, as only the status matters. It held Convertido from the call
  // above, so the call has to overwrite it to pass.
  servico()->GerarXmlLotePaulistana(QStringLiteral("x"), QStringLiteral("1"), QString(), testnfse::nomecertificado(), QString(),
                                    status, mensagem, erros, QString());
  EXPECT_EQ(status, nfse::ForaDoLeiaute);
}

}  // namespace
